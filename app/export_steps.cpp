#include "app/export_steps.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/dialog_captions.h"
#include "app/layer_choice_dialog.h"
#include "app/main_window.h"
#include "platform/file_io.h"
#include "platform/user_services.h"

bool BuildExportBlocks(const std::function<void()>& build) {
    try {
        build();
        return true;
    } catch (const std::runtime_error& error) {
        platform::user_services().message_box(error.what(), "Error",
                                              platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
}

ExportLayer TForm1::PickExportLayer(bool (*selectable)(const mware::Prop_Layer& layer),
                                    const std::string& caption_key) {
    TForm23 dialog;
    LoadDialogCaptions(dialog, "Form23", CaptionFileName);
    const std::string caption = caption_key.empty() ? std::string() : CaptionText(caption_key);
    if (!caption.empty())
        dialog.setWindowTitle(QString::fromStdString(caption));
    FillLayerRows(dialog, PropCad, selectable);
    dialog.FNoneText = Messages ? Messages->GetMessage(1026) : "";
    dialog.move(DialogLeftPosition, DialogTopPosition);
    if (dialog.ShowModal() != 1)
        return {};

    ExportLayer picked;
    std::size_t row = 0;
    for (mware::Prop_Board& board : PropCad.boards) {
        ++row; // the board's own row
        for (mware::Prop_Layer& layer : board.layer_props) {
            if (!dialog.FMarks[row++].second) {
                layer.layer_type = layer.layer_type2;
                continue;
            }
            layer.gerber_out = true;
            picked = {&board, &layer};
        }
    }
    CadBasis.ApplyProps(PropCad);
    return picked;
}

bool TForm1::WriteExportFile(TSaveDialog& dialog, const ExportTarget& target,
                             const std::function<void(std::ostream&)>& write) {
    dialog.InitialDir = DirectoryOr(target.directory_key, "");
    dialog.Filter = target.filter;
    dialog.FileName = *target.last_name;
    if (!dialog.Execute() || dialog.FileName.empty())
        return false;
    const std::string chosen = dialog.FileName;
    StoreDirectory(target.directory_key, chosen);
    const std::string path =
        std::filesystem::path(chosen).has_extension() ? chosen : chosen + target.extension;
    std::ostringstream out;
    write(out);
    *target.last_name = chosen;
    platform::write_failure failure;
    if (!platform::write_file_atomically(path, out.str(), failure))
        ShowTableMessage(1010);
    return true;
}
