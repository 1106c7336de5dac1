// The pattern settings dialog picks its artwork number in the aperture editor: the editor in
// selection mode on a copy of the table, the starting row selected; OK gives the row chosen.

#include "app/artwork_picker_editor.h"

#include "Usrvcl/artwork_picker.h"
#include "app/aperture_editor.h"

#include <QTableWidget>

#include <vector>

bool PickArtworkInEditor(Usrvcl::TArtworkPickRequest& request) {
    if (!request.apertures)
        return false;
    // The editor never writes into the caller's table.
    std::vector<cutils::TAperture> table = *request.apertures;
    TForm6 editor(&table, request.unit_index, false, request.owner);
    editor.LoadCaptions(request.caption_file);
    editor.move(request.left, request.top);
    editor.FBadShapeMessage = request.bad_shape_message;
    editor.FNoApertureMessage = request.no_aperture_message;
    if (request.row >= 0 && request.row < editor.StringGrid1->rowCount())
        editor.StringGrid1->setCurrentCell(request.row, 1);
    if (editor.ShowModal() != 1)
        return false;
    request.row = editor.StringGrid1->currentRow();
    return true;
}
