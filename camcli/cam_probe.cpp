#include "camcli/cam_probe.h"

#include "camcli/cam_controller.h"
#include "gcode/cli/cam_run.h"
#include "gcode/cli/cam_texts.h"
#include "gcode/number_text.h"
#include "mware/height_map_file.h"
#include "mware/height_map_probe.h"
#include "platform/system_info.h"

#include <algorithm>

namespace cam_cli {

namespace {

// The grid's default margin beyond the area given: none, the area is what the user measured.
constexpr double kDefaultMargin = 0.0;
// GRBL's probe alarm: the probe went to its target without touching anything.
constexpr int kProbeFailContactAlarm = 5;

std::string describe(const mware::height_map_problem& problem) {
    return mware::describe(problem,
                           IsJapanese() ? platform::LANG_JAPANESE : platform::LANG_ENGLISH);
}

mware::height_map_area area_of(const std::array<double, 4>& corners) {
    mware::height_map_area area;
    area.x = std::min(corners[0], corners[2]);
    area.y = std::min(corners[1], corners[3]);
    area.width = std::max(corners[0], corners[2]) - area.x;
    area.height = std::max(corners[1], corners[3]) - area.y;
    return area;
}

class TProbeRun {
public:
    TProbeRun(const TCamOptions& options, std::ostream& out, std::ostream& errors,
              const TProbeMotion& motion)
        : options_(options), out_(out), errors_(errors), motion_(motion),
          controller_(options.probe_port) {}

    int Run() {
        const mware::height_map_area area =
            mware::with_margin(area_of(*options_.area), options_.margin.value_or(kDefaultMargin));
        mware::height_map map;
        if (const auto problem = mware::make_height_map(
                area, options_.spacing.value_or(mware::kDefaultProbeSpacing), map))
            return Failed(TText::HeightMapFailed, problem);
        if (!controller_.Connect(errors_))
            return kExitFailed;
        const auto problem = mware::height_map_probe(
            map, [this](double x, double y) { return ProbePoint(x, y); },
            [this](const mware::probe_progress& progress) { return Progress(progress); });
        if (problem.fault == mware::height_map_fault::stopped) {
            controller_.HoldAndReset();
            errors_ << kProgramName << ": " << Text(TText::ProbeFailed, {describe(problem)})
                    << '\n';
            return kExitStopped;
        }
        if (problem)
            return Failed(TText::ProbeFailed, problem);
        Lift();
        if (const auto written = mware::write_height_map(options_.map_output, map))
            return Failed(TText::HeightMapFailed, written);
        out_ << Text(TText::ProbeWritten,
                     {options_.map_output, std::to_string(map.point_count()),
                      gcode::NumberText(map.lowest()), gcode::NumberText(map.highest())})
             << '\n';
        return kExitWritten;
    }

private:
    grbl::TGrblLink& Link() { return controller_.Link(); }

    bool Progress(const mware::probe_progress& progress) {
        if (progress.measured < progress.total)
            out_ << Text(TText::ProbeProgress,
                         {std::to_string(progress.measured + 1), std::to_string(progress.total),
                          gcode::NumberText(progress.next.x), gcode::NumberText(progress.next.y)})
                 << std::endl;
        return !watch_.Interrupted();
    }

    bool Lift() { return Link().Command("G90 G0 Z" + gcode::NumberText(motion_.clearance)); }

    mware::probe_result ProbePoint(double x, double y) {
        mware::probe_result result;
        grbl::TAxes touched;
        if (Lift() && Link().Command("G0 X" + gcode::NumberText(x) + " Y" + gcode::NumberText(y)) &&
            Link().Probe({x, y, motion_.lowest}, motion_.feed, touched)) {
            // The touch comes in machine coordinates; the map is in the program's.
            result.z = touched.Z - Link().Status().WorkOffset.Z;
            return result;
        }
        const bool no_contact = Link().LastAlarm() == kProbeFailContactAlarm;
        result.kind =
            no_contact ? mware::probe_result_kind::no_surface : mware::probe_result_kind::failed;
        result.reason = Link().LastError();
        // A probe that found nothing leaves the controller in its alarm: reset and unlocked,
        // the head can be lifted and jogged again.
        if (no_contact && Link().Reset())
            Link().Unlock();
        return result;
    }

    int Failed(TText text, const mware::height_map_problem& problem) {
        errors_ << kProgramName << ": " << Text(text, {describe(problem)}) << '\n';
        return kExitFailed;
    }

    const TCamOptions& options_;
    std::ostream& out_;
    std::ostream& errors_;
    TProbeMotion motion_;
    TController controller_;
    TInterruptWatch watch_;
};

} // namespace

int RunProbe(const TCamOptions& options, std::ostream& out, std::ostream& errors,
             const TProbeMotion& motion) {
    return TProbeRun(options, out, errors, motion).Run();
}

} // namespace cam_cli
