// The artwork condition command: the condition record's artwork apertures edited in the
// aperture editor, carried into the first artwork board and the record.

#include "app/aperture_editor.h"
#include "app/main_window.h"

#include <string>
#include <vector>

void TForm1::CondArtworkExecute(TObject*) {
    std::vector<cutils::TAperture> working = Conditions.ArtWorkApertures;
    TForm6 editor(&working, DisplayUnitIndex(), true, Handle());
    editor.LoadCaptions(CaptionFileName);
    editor.setWindowTitle(
        QString::fromStdString(CaptionValue("Form6SPCaption", "アートワーク条件")));
    // The first four artwork entries are the system's.
    editor.FFixedRows = 1;
    editor.FAplFolder = InstallFolder;
    editor.FOpenFolder = DirectoryOr("GERBER", "");
    editor.FCadNames = &ApertureFormatNames;
    editor.FCaptionFile = CaptionFileName;
    if (editor.ShowModal() != 1)
        return;
    // Only the first artwork board takes the table; later ones keep theirs.
    for (mware::Prop_Board& board : PropCad.boards)
        if (board.board_type == mware::tbSystem) {
            board.apertures = working;
            board.apertures_changed = true;
            break;
        }
    Conditions.SetArtWorksFromApertures(working);
    if (database_started_) {
        CadBasis.ApplyProps(PropCad);
        ForceRedraw();
    }
    ConditionsChanged = true;
}
