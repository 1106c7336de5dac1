#include "app/commands/height_map_probe_command.h"

#include "Usrvcl/modal_runner.h"
#include "Utils/message_format.h"
#include "app/height_map_probe_dialog.h"
#include "app/machine_busy.h"
#include "gcode/machining_plan.h"
#include "gcode/number_text.h"
#include "machine/machine_state.h"
#include "machine/machine_types.h"
#include "machine/run/link_surface_probe.h"
#include "machine/run/run_fault.h"
#include "mware/document_height_map.h"
#include "mware/height_map_probe.h"
#include "mware/layers_extent.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "platform/vcl/control.h"

namespace {

bool japanese() {
    return platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
}

// The dialog's name of what went wrong at a point.
const char* fault_key(machine_run::TRunFault fault) {
    switch (fault) {
    case machine_run::TRunFault::LinkLost:
        return "LinkLost";
    case machine_run::TRunFault::GarbledAnswer:
        return "GarbledAnswer";
    case machine_run::TRunFault::LateAnswer:
        return "LateAnswer";
    default:
        return "RefusedMove";
    }
}

// The rectangle the top side's machining paths lie in (copper, drill holes, outline); false
// when none holds a path.
bool machining_extent(mware::mware_basis& database, mware::height_map_area& area) {
    std::vector<std::pair<int, int>> layers;
    for (const gcode::TProgramLayer& layer :
         gcode::SideLayers(gcode::MachiningLayers(database.Props()), gcode::TBoardSide::Front))
        layers.emplace_back(layer.board_handle, layer.layer_handle);
    mware::layers_extent extent;
    if (!mware::union_of_layer_extents(database, layers, extent))
        return false;
    area = {extent.x0, extent.y0, extent.x1 - extent.x0, extent.y1 - extent.y0};
    return true;
}

} // namespace

void HeightMapProbeCommand::Say(const THeightMapProbeDialog& dialog, const std::string& text,
                                bool error) const {
    platform::user_services().show_message(text, dialog.windowTitle().toStdString(),
                                           error ? platform::MessageStyle::Error
                                                 : platform::MessageStyle::Information);
}

void HeightMapProbeCommand::Probe() {
    mware::height_map_area extent;
    const bool paths = machining_extent(context_.database, extent);
    THeightMapProbeDialog dialog(extent.width, extent.height, context_.user.Window().Handle());
    dialog.LoadCaptions(context_.user.MachineCaptionFile());
    const machine::TProcSection& proc = machine::MachineState().Proc;
    if (proc.Type == machine::kNoMachineType) {
        Say(dialog, dialog.VariableList1.Text("NotSetUp"), true);
        return;
    }
    if (!machine::ProbesSurface(proc.Type, proc.SurfaceOption)) {
        Say(dialog, dialog.VariableList1.Text("NoSurfaceCheck"), true);
        return;
    }
    if (!paths) {
        Say(dialog, dialog.VariableList1.Text("NoPaths"), true);
        return;
    }
    if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
        return;
    mware::height_map map;
    const mware::height_map_area area = mware::with_margin(extent, dialog.Margin());
    if (const mware::height_map_problem problem =
            mware::make_height_map(area, dialog.Spacing(), map)) {
        Say(dialog,
            mware::describe(problem, japanese() ? platform::LANG_JAPANESE : platform::LANG_ENGLISH),
            true);
        return;
    }
    if (!mware::fits_in_document(map)) {
        Say(dialog,
            mware::FormatMessageText(dialog.VariableList1.Text("TooLarge"),
                                     {static_cast<long long>(map.point_count())}),
            true);
        return;
    }
    TMachineBusyScope busy;
    machine_run::TLinkSurfaceProbe probe;
    if (probe.Open() != 0) {
        Say(dialog, dialog.VariableList1.Text("NotConnected"), true);
        return;
    }
    platform::UserServices& user = platform::user_services();
    user.progress_begin(dialog.VariableList1.Text("Progress"), map.point_count());
    const auto progress = [&](const mware::probe_progress& at) {
        user.progress_step(
            at.measured,
            mware::FormatMessageText(dialog.VariableList1.Text("Point"),
                                     {static_cast<long long>(at.measured + 1),
                                      static_cast<long long>(at.total),
                                      gcode::NumberText(at.next.x), gcode::NumberText(at.next.y)}));
        Application->ProcessMessages();
        return !user.progress_cancelled();
    };
    const auto probe_point = [&](double x, double y) {
        int code = 0;
        mware::probe_result result = probe.ProbeAt(x, y, code);
        if (code != 0)
            result.reason = dialog.VariableList1.Text(fault_key(machine_run::RunFaultOf(code)));
        return result;
    };
    const mware::height_map_problem problem = mware::height_map_probe(map, probe_point, progress);
    user.progress_end();
    probe.Close();
    if (problem) {
        Say(dialog,
            mware::describe(problem, japanese() ? platform::LANG_JAPANESE : platform::LANG_ENGLISH),
            problem.fault != mware::height_map_fault::stopped);
        return;
    }
    Say(dialog,
        mware::FormatMessageText(dialog.VariableList1.Text("Probed"),
                                 {static_cast<long long>(map.point_count()),
                                  gcode::NumberText(map.lowest()),
                                  gcode::NumberText(map.highest())}),
        false);
    context_.database.board_height_map = std::move(map);
    context_.files.MarkDocumentLoaded();
}
