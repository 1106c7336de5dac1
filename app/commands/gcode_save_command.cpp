#include "app/commands/gcode_save_command.h"

#include "Usrvcl/modal_runner.h"
#include "Utils/message_format.h"
#include "app/commands/save_path.h"
#include "app/file_command_guards.h"
#include "app/gcode_save_dialog.h"
#include "gcode/program_file.h"
#include "gcode/program_writer.h"
#include "mware/process_time.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

#include <filesystem>

namespace {

constexpr int message_settings_not_read = 29000;
constexpr const char* kDirectoryKey = "GCODE";

// The ending a program of the dialect usually has.
const char* program_ending(gcode::TDialect dialect) {
    return dialect == gcode::TDialect::Grbl ? ".nc" : ".ngc";
}

// The board's name in the program's header: the document's, else the program file's.
std::string board_name(const std::string& document, const std::string& program) {
    const std::string& named = document.empty() ? program : document;
    return std::filesystem::path(named).stem().string();
}

// Why no program was written, in the user's language where the plan says why.
std::string FailureText(const TDialogTexts& texts, const gcode::TProgramFileResult& written) {
    switch (written.plan.status) {
    case gcode::TPlanStatus::ToolMissing:
        return mware::FormatMessageText(
            texts.Text("ToolMissing"),
            {static_cast<long long>(written.plan.tool), written.plan.layer});
    case gcode::TPlanStatus::NothingToMachine:
        return texts.Text("NothingToMachine");
    default:
        return written.error;
    }
}

} // namespace

void GcodeSaveCommand::CAMSaveGcodeExecute(TAction& action) {
    TRunningGuard running(action);
    if (!running)
        return;
    Save();
}

void GcodeSaveCommand::Save() {
    CommandUser& user = context_.user;
    const mware::TMachineToolTables& tables = context_.files.MachineSettings().Tools;
    if (tables.LoadedMarks == 0) {
        user.ShowTableMessage(message_settings_not_read);
        return;
    }
    TIniFile settings(settings_file_);
    std::string settings_fault;
    const TGcodeSaveChoice remembered = ReadGcodeSaveChoice(settings, settings_fault);
    const std::vector<gcode::TProgramLayer> layers =
        gcode::MachiningLayers(context_.database.Props());
    TGcodeSaveDialog dialog(layers, remembered, user.Window().Handle());
    dialog.LoadCaptions(user.MachineCaptionFile());
    const auto say = [&](const std::string& text, platform::MessageStyle style) {
        platform::user_services().show_message(text, dialog.windowTitle().toStdString(), style);
    };
    if (!settings_fault.empty())
        say(settings_fault, platform::MessageStyle::Warning);
    if (layers.empty()) {
        say(dialog.VariableList1.Text("NoLayers"), platform::MessageStyle::Warning);
        return;
    }
    if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
        return;
    const TGcodeSaveChoice choice = dialog.Choice();
    gcode::TProgramJob job;
    job.layers = dialog.ChosenLayers();
    if (job.layers.empty()) {
        say(dialog.VariableList1.Text("NothingChosen"), platform::MessageStyle::Warning);
        return;
    }

    const std::string document = context_.files.OpenDocumentPath();
    const std::string ending = program_ending(choice.conditions.dialect);
    const std::string path = AskSavePath(
        user.SaveFileDialog(), context_.files, kDirectoryKey, dialog.VariableList1.Text("Filter"),
        document.empty() ? "" : board_name(document, "") + ending, ending);
    if (path.empty())
        return;

    job.board_name = board_name(document, path);
    job.side = choice.side;
    job.conditions = choice.conditions;
    mware::FillToolParamSet(tables, job.params);
    // The document's height map levels the program's cuts.
    if (context_.database.board_height_map)
        job.height_map = &*context_.database.board_height_map;
    const gcode::TProgramFileResult written = gcode::WriteProgramFile(context_.database, job, path);
    if (!written.written()) {
        say(mware::FormatMessageText(dialog.VariableList1.Text("Failed"),
                                     {FailureText(dialog.VariableList1, written)}),
            platform::MessageStyle::Error);
        return;
    }
    try {
        settings.Batch([&] { WriteGcodeSaveChoice(settings, choice); });
    } catch (const EInOutError& failure) {
        say(failure.what(), platform::MessageStyle::Warning);
    }
    say(mware::FormatMessageText(dialog.VariableList1.Text("Written"),
                                 {path, gcode::DurationText(written.plan.plan.seconds)}),
        platform::MessageStyle::Information);
}
