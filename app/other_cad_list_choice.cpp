#include "app/other_cad_list_choice.h"

#include <QWidget>

#include "Usrvcl/dialog_texts.h"
#include "app/cad_list_kind_dialog.h"
#include "app/table_message.h"
#include "mware/aperture_list_dispatch.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

namespace {

void show_text(const std::string& text) {
    platform::user_services().message_box(text, "", platform::MB_OK);
}

// The kind chooser: false when the user did not confirm it.
bool ask_cad_kind(const TOtherCadListSource& source, bool& aperture_list, int& cad) {
    TForm33 chooser(source.owner);
    if (!chooser.LoadCaptions(source.caption_file))
        show_text(TableMessage(1067));
    if (source.owner)
        chooser.move(source.owner->x() - 20, source.owner->y() - 20);
    chooser.SetListKindItems(chooser.VariableList1);
    if (source.cad_names)
        chooser.SetCadNames(*source.cad_names);
    if (chooser.ShowModal() != 1)
        return false;
    aperture_list = chooser.ReadAsApertures();
    cad = chooser.CadKind();
    return true;
}

} // namespace

bool ChooseOtherCadList(const TOtherCadListSource& source, bool& aperture_list,
                        std::vector<cutils::TAperture>& imported, int& detected) {
    detected = -1;
    const std::string settings = platform::join_path(source.settings_folder, "APL.ini");
    if (!platform::file_exists(settings)) {
        show_text(TableMessage(1007) + "\n" + settings);
        return false;
    }
    bool chosen_kind = aperture_list;
    int cad = -1;
    if (source.ask_cad_kind && !ask_cad_kind(source, chosen_kind, cad))
        return false;
    TOpenDialog dialog(nullptr);
    dialog.Filter = "All Files *.*|*.*";
    dialog.InitialDir = source.open_folder;
    if (!dialog.Execute())
        return false;
    if (!platform::file_exists(dialog.FileName)) {
        show_text(TableMessage(1007));
        return false;
    }
    if (source.ask_cad_kind) {
        const int result =
            mware::ReadOtherCadList(dialog.FileName, cad, settings, chosen_kind, imported);
        if (result == mware::kListNoFactor || result == mware::kListReadFailed) {
            show_text(TableMessage(result == mware::kListNoFactor ? 1064 : 1065));
            return false;
        }
        return true;
    }
    detected = mware::DetectOtherCadList(dialog.FileName, settings, aperture_list, imported);
    if (detected == mware::kDetectNone && aperture_list) {
        // Not an aperture list: from now on this table reads drill lists.
        aperture_list = false;
        imported.clear();
        detected = mware::DetectOtherCadList(dialog.FileName, settings, false, imported);
    }
    if (detected == mware::kDetectNoFactor || detected == mware::kDetectNone) {
        show_text(TableMessage(detected == mware::kDetectNoFactor ? 1064 : 1065));
        return false;
    }
    return true;
}

std::string DetectedCadName(const TDialogTexts& texts, int kind) {
    if (kind < 0 || kind >= 14)
        return {};
    return texts.Text("RESULTCADNAME" + std::to_string(kind + 1));
}
