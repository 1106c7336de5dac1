#include "mware/isolation_contour_run.h"

#include "mware/contora_contoure.h"
#include "mware/contora_run_folder.h"
#include "mware/mware_basis.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <chrono>
#include <vector>

namespace mware {

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

IsolationContourStatus status_of(ContourStepStatus step) {
    switch (step) {
    case ContourStepStatus::Done:
        return IsolationContourStatus::Done;
    case ContourStepStatus::Cancelled:
        return IsolationContourStatus::Cancelled;
    case ContourStepStatus::LoadFailed:
        return IsolationContourStatus::LoadFailed;
    case ContourStepStatus::WriteFailed:
        return IsolationContourStatus::WriteFailed;
    case ContourStepStatus::StepFailed:
        break;
    }
    return IsolationContourStatus::StepFailed;
}

} // namespace

void PrepareContourBridge(ContoraContoure& bridge, double first_radius, bool offset_only,
                          bool smooth_process) {
    for (contora_cont_params& set : bridge.params) {
        set.loop = false;
        set.offset_value = FloatToStr(first_radius);
    }
    bridge.params[1].offset = true;
    if (offset_only)
        bridge.params[1].smooth = smooth_process;
}

IsolationContourStatus RunIsolationContours(mware_basis& db, TProp_Cad& props,
                                            ContoraContoure& bridge, std::ostream& log,
                                            const TContourSides& sides, TIsolationContourJob& job,
                                            TContourPhaseTimes* times) {
    ContoraRunFolder folder;
    if (!folder.Valid()) {
        platform::user_services().show_message(folder.Error(), "Error",
                                               platform::MessageStyle::Error);
        return IsolationContourStatus::NoTemporaryFolder;
    }
    TContourRunFiles files;
    files.gerber_in_1 = folder.GerberIn(1);
    files.gerber_in_2 = folder.GerberIn(2);
    files.gerber_out_1 = folder.GerberOut(1);
    files.gerber_out_2 = folder.GerberOut(2);
    ContourEngineRun run(bridge, log, files, job.engine, job.plan, job.options);

    // Each side's pass record outlives its loop: its last import may run while the next side
    // loads.
    std::vector<TContourPassResult> passes(sides.size());
    double import_seconds = 0.0;
    const auto import_pass = [&](TContourPassResult& pass, int p, const std::string& path) {
        const auto import_started = clock_type::now();
        pass.tool_number = job.plan.pass_tools[static_cast<std::size_t>(p)];
        pass.pass_number = p + 1;
        pass.path = path;
        ImportContourPass(db, props, pass, job.frame);
        import_seconds += seconds_since(import_started);
    };
    const auto started = clock_type::now();
    const auto times_so_far = [&] {
        TContourPhaseTimes spent;
        spent.export_seconds = run.ExportSeconds();
        spent.import_seconds = import_seconds;
        spent.engine_seconds = seconds_since(started) - import_seconds - spent.export_seconds;
        if (times)
            *times = spent;
    };
    if (job.beside_first_load)
        run.DoBesideNextLoad(job.beside_first_load);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const int side_code = sides.sides[i].first;
        ContourStepStatus step =
            run.LoadSide(sides, i, side_code == side_top ? job.top_caption : job.bottom_caption);
        TContourPassResult& pass = passes[i];
        pass.side_code = side_code;
        pass.source = sides.layer_pairs[i];
        pass.shift = sides.shifts[i];
        pass.offset_sign = job.options.offset_sign;
        pass.outer_only = job.outer_only;
        if (step == ContourStepStatus::Done) {
            const bool another_side = i + 1 < sides.size();
            step =
                run.RunPasses([&import_pass, &pass](
                                  int p, const std::string& path) { import_pass(pass, p, path); },
                              another_side);
        }
        run.EndSide();
        if (step != ContourStepStatus::Done) {
            times_so_far();
            return status_of(step);
        }
    }
    run.FinishImports();
    run.EndSide();
    times_so_far();
    return IsolationContourStatus::Done;
}

} // namespace mware
