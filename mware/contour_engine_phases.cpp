/*
 * Drives the engine through an isolation run, one side at a time: LoadSide writes and loads the
 * side's Gerber files, RunPasses runs and saves the passes and hands their files to the import,
 * and EndSide closes the progress. Within a pass the steps hand their results on through the
 * engine layers named by source_ and target_, and Save writes the layer target_ names last. A
 * single slot, waiting_work_, holds back one import or other job so that it can run on the calling
 * thread beside the engine's next work. The first status other than Done ends the passes.
 */
#include "mware/contour_engine_phases.h"

#include "Utils/utils_math.h"
#include "mware/contora_contoure.h"
#include "mware/engine_gerber_export.h"
#include "platform/processor_count.h"
#include "platform/relayed_user_services.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace mware {

namespace {

// Arc tolerance of the smoothing steps.
constexpr double fine_arc_tolerance = 0.00001;

std::string number_text(double value) {
    return FloatToStr(value);
}

// Sets are numbered from 1 here and stored from 0, so set 1 is params[0]; a set number of 0 is not
// allowed.
contora_cont_params& set_of(ContoraContoure& bridge, int set) {
    return bridge.params[static_cast<std::size_t>(set - 1)];
}

void set_layers(contora_cont_params& set, int source, int target) {
    set.layer_in = std::to_string(source);
    set.layer_out = std::to_string(target);
}

} // namespace

std::vector<double> ContourPassOffsets(const std::vector<double>& pass_radii, double tool_adjust) {
    std::vector<double> offsets;
    offsets.reserve(pass_radii.size());
    for (double radius : pass_radii) {
        const double reduced = radius - tool_adjust;
        offsets.push_back(reduced >= 0 ? reduced : radius);
    }
    return offsets;
}

// With three offsets of 0.1 and an overlap of 0.35, each earlier band adds 2 x 0.1 x 0.65 = 0.13,
// so pass index 2 lies at 0.1 + 0.26 = 0.36. With post_narrow the sum starts at band 1 and gives
// 0.23. The index p must be below the number of offsets.
double ContourStep2Distance(const std::vector<double>& offsets, int p, double overlap_fraction,
                            bool post_narrow) {
    if (post_narrow && p <= 1)
        return offsets[static_cast<std::size_t>(p)];
    double distance = offsets[static_cast<std::size_t>(p)];
    for (int j = post_narrow ? 1 : 0; j < p; ++j)
        distance += 2 * offsets[static_cast<std::size_t>(j)] * (1 - overlap_fraction);
    return distance;
}

// Sums from band 0 whatever the narrow options are: offsets of 0.1 and an overlap of 0.35 give
// 0.23 for pass index 1.
double ContourStep3Distance(const std::vector<double>& offsets, int p, double overlap_fraction) {
    double distance = offsets[static_cast<std::size_t>(p)];
    for (int j = 0; j < p; ++j)
        distance += 2 * offsets[static_cast<std::size_t>(j)] * (1 - overlap_fraction);
    return distance;
}

std::string ContourPassLabel(int pass_number, const std::string& suffix) {
    return "Phase " + std::to_string(pass_number) + suffix;
}

std::string ContourLogTime() {
    const platform::LocalTime t = platform::local_time_now();
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// The bridge and the log are held by reference and must outlive the run; files, settings, plan and
// options are copied, so later changes by the caller have no effect here.
ContourEngineRun::ContourEngineRun(ContoraContoure& bridge, std::ostream& log,
                                   const TContourRunFiles& files,
                                   const TContourEngineSettings& settings,
                                   const TContourPassPlan& plan, const TContourRunOptions& options)
    : bridge_(bridge), log_(log), files_(files), settings_(settings), plan_(plan),
      options_(options) {}

// Waiting work is dropped without being run. It has to be cleared first, because EndSide returns
// early while the slot is filled.
ContourEngineRun::~ContourEngineRun() {
    // Work still waiting here was left by a run that ended early: the side's progress must end
    // all the same.
    waiting_work_ = nullptr;
    EndSide();
}

ContourStepStatus ContourEngineRun::LoadSide(const TContourSides& sides, std::size_t i,
                                             const std::string& caption) {
    // With nothing waiting, the load runs on the calling thread and no pass is started early;
    // loaded_pass_ is then left for RunPasses to find at -1.
    if (!waiting_work_)
        return LoadSideHere(sides, i, caption);
    const std::function<void()> work = std::move(waiting_work_);
    // Emptied before the worker starts, since LoadSideHere calls EndSide to close the side before,
    // and that does nothing while work waits.
    waiting_work_ = nullptr;
    loaded_pass_ = -1;
    ContourStepStatus status = platform::RunBesideRelayed(
        [&](platform::RelayedUserServices&) {
            ContourStepStatus loaded = LoadSideHere(sides, i, caption);
            const int first = FirstPass();
            // There may be no pass to run early: with pre_narrow the first pass index is 1, so a
            // repeat_number of 1 leaves the engine nothing to do after the load.
            if (loaded != ContourStepStatus::Done || first >= plan_.repeat_number)
                return loaded;
            // Whether the caller will give an import is not known yet, so overlap is assumed;
            // RunPasses switches it off if there is none.
            BeginPasses(true);
            loaded_pass_ = first;
            return RunPass(first);
        },
        work);
    // The window the replayed begin opened is the one the engine's progress goes to now.
    bridge_.progress_window = progress_open_ ? &platform::user_services() : nullptr;
    // The replayed progress can bring a cancel that the worker had not seen when it returned Done.
    if (status == ContourStepStatus::Done && Cancelled())
        status = ContourStepStatus::Cancelled;
    return status;
}

// Sets up everything that depends on the side's size, then writes and loads its files. It runs on
// the calling thread or on LoadSide's worker. After a failure the progress stays open until
// EndSide or the destructor closes it.
ContourStepStatus ContourEngineRun::LoadSideHere(const TContourSides& sides, std::size_t i,
                                                 const std::string& caption) {
    const auto export_started = std::chrono::steady_clock::now();
    const std::vector<cutils::TGeomStructure1> copper = EnginePathList(sides.sides[i].second);
    std::vector<cutils::TGeomStructure1> lands;
    // A side without an entry in the lands list keeps an empty path list, and its lands file is
    // still written from that.
    if (options_.lands_only_after_first && i < sides.lands.size())
        lands = EnginePathList(sides.lands[i].second);
    TEngineGerberSource source;
    source.apertures = &sides.apertures[i];
    source.macros = &sides.macros[i];
    source.param = EngineGerberParam(sides.params[i], settings_.extract_to_digits,
                                     settings_.extract_to_decimals);
    source.shift_x = sides.shifts[i].first;
    source.shift_y = sides.shifts[i].second;

    grid_class_ = ContourGridClass(static_cast<double>(sides.element_counts[i]), settings_);
    const std::string grid = number_text(settings_.grid_resolutions[grid_class_]);
    // All sets share the side's grid. Grid, tool adjust and pass offsets are worked out anew for
    // each side, because the steps read them later without knowing the side.
    for (contora_cont_params& set : bridge_.params)
        set.outline_grid = grid;
    tool_adjust_ = settings_.tool_adjust_values[grid_class_];
    pass_offsets_ = ContourPassOffsets(plan_.pass_radii, tool_adjust_);
    set_of(bridge_, 1).smooth_line = number_text(options_.smoothing_size);

    // The side before may still have its progress open, and it must end before this side's begins.
    EndSide();
    platform::user_services().progress_begin(caption, 100);
    progress_open_ = true;
    bridge_.progress_window = &platform::user_services();

    std::string error;
    source.paths = &copper;
    bool written = WriteEngineGerber(files_.gerber_in_1, source, error);
    if (written && options_.lands_only_after_first) {
        // Only the paths change: the lands use the same apertures, macros, format and shift as the
        // copper, so both files line up.
        source.paths = &lands;
        written = WriteEngineGerber(files_.gerber_in_2, source, error);
    }
    export_seconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - export_started).count();
    if (!written) {
        platform::user_services().show_message(error, "Error", platform::MessageStyle::Error);
        return ContourStepStatus::WriteFailed;
    }

    const std::string before = ContourLogTime();
    platform::user_services().progress_step(0, "");
    bridge_.DeleteEngineLayer(1);
    contora_cont_params& first = set_of(bridge_, 1);
    first.gerber_in = files_.gerber_in_1;
    first.gerber_out = files_.gerber_out_1;
    first.layer_in = "1";
    log_ << before << "\n"
         << "Loading pattern data to plexam engine\n";
    const int status = bridge_.LoadGerber();
    log_ << ContourLogTime() << "\n";
    log_.flush();
    // Checked before the load status, so a cancelled load is reported as Cancelled even when the
    // engine also returned an error.
    if (Cancelled())
        return ContourStepStatus::Cancelled;
    return status == 0 ? ContourStepStatus::Done : ContourStepStatus::LoadFailed;
}

void ContourEngineRun::EndSide() {
    // While an import waits, its side still counts as unfinished, so its progress is left open and
    // the next LoadSide closes it.
    if (!progress_open_ || waiting_work_)
        return;
    bridge_.progress_window = nullptr;
    platform::user_services().progress_end();
    progress_open_ = false;
}

void ContourEngineRun::DoBesideNextLoad(std::function<void()> work) {
    // There is only one slot. If an import already waits there, the new work runs at once, as
    // overwriting the slot would lose that import.
    if (options_.overlap_imports && platform::cpu_usable_count() > 1 && !waiting_work_)
        waiting_work_ = std::move(work);
    else
        work();
}

void ContourEngineRun::FinishImports() {
    if (!waiting_work_)
        return;
    const std::function<void()> work = std::move(waiting_work_);
    // Cleared before the call, so that WorkWaiting is already false, and EndSide effective, while
    // the work runs.
    waiting_work_ = nullptr;
    work();
}

// With the pre-narrow option the first pass belongs to the thin tool: no engine step.
int ContourEngineRun::FirstPass() const {
    return options_.pre_narrow ? 1 : 0;
}

// Prepares the layers, label and result list for a side's passes. The save counter saves_ is
// deliberately not reset, because the last import of the side before may still be reading its
// file.
void ContourEngineRun::BeginPasses(bool overlapping) {
    source_ = 1;
    target_ = 2;
    label_.clear();
    overlapping_ = overlapping && options_.overlap_imports && platform::cpu_usable_count() > 1;
    // A negative repeat number would turn into a huge size in the cast, so it is raised to 0
    // first.
    result_paths_.assign(static_cast<std::size_t>(std::max(plan_.repeat_number, 0)), nullptr);
}

// With overlap and three passes, pass 0 runs alone, pass 1 runs beside import 0, pass 2 beside
// import 1, and import 2 is either left waiting or run at the end. Without overlap each import
// directly follows its pass. A pass that fails ends the run, but the import beside it has been
// carried out by then.
ContourStepStatus ContourEngineRun::RunPasses(const PassImport& import, bool leave_last) {
    int waiting = -1; // a saved pass whose import waits for the next pass to start
    int first = FirstPass();
    if (loaded_pass_ >= 0) {
        // The first pass ran with the side's load.
        first = loaded_pass_ + 1;
        if (import)
            waiting = loaded_pass_;
        else
            overlapping_ = false;
    } else {
        BeginPasses(static_cast<bool>(import));
    }
    // The early pass is used up here; a later call without a new overlapped load starts from
    // FirstPass again.
    loaded_pass_ = -1;
    // The import and the path are copied into the returned function. It may run after this call
    // has ended, while the next side's BeginPasses is already refilling result_paths_ on the
    // worker.
    const auto import_of = [this, &import](int p) {
        const std::string path = *result_paths_[static_cast<std::size_t>(p)];
        return [import, p, path] { import(p, path); };
    };
    for (int p = first; p < plan_.repeat_number; ++p) {
        const ContourStepStatus status =
            waiting < 0 ? RunPass(p) : RunPassBeside(p, import_of(waiting));
        if (status != ContourStepStatus::Done)
            return status;
        if (overlapping_)
            waiting = p;
        else if (import)
            import_of(p)();
    }
    if (waiting >= 0 && leave_last)
        waiting_work_ = import_of(waiting);
    else if (waiting >= 0)
        import_of(waiting)();
    return ContourStepStatus::Done;
}

// The engine works on the pass while the calling thread imports the one before; the engine's
// steps see relayed services, and the bridge's progress goes the same way.
ContourStepStatus ContourEngineRun::RunPassBeside(int p, const std::function<void()>& meanwhile) {
    platform::UserServices* const window = bridge_.progress_window;
    ContourStepStatus status = platform::RunBesideRelayed(
        [&](platform::RelayedUserServices& relay) {
            // The bridge keeps its own progress pointer, so it has to be redirected separately; a
            // bridge without a window stays without one.
            bridge_.progress_window = window ? &relay : nullptr;
            return RunPass(p);
        },
        meanwhile);
    // Restored at once, because the relay serves only this one call.
    bridge_.progress_window = window;
    // A cancel the replayed progress brought leaves the pass out, as it would have right after
    // its engine steps.
    if (status == ContourStepStatus::Done && Cancelled())
        status = ContourStepStatus::Cancelled;
    return status;
}

// A plain run takes Step1 and Step2 for pass 0 and Step2 and Step3 for later ones. With the lands
// option a later pass takes LandStep1 and Step2, and with offset_only each pass is Step2 alone.
// Save follows in all cases.
ContourStepStatus ContourEngineRun::RunPass(int p) {
    int status = 0;
    ContourStepStatus step = ContourStepStatus::Done;
    if (p == 0 && !options_.offset_only)
        step = Step1(status);
    else if (p >= 1 && options_.lands_only_after_first && !options_.offset_only)
        step = LandStep1(p, status);
    if (step != ContourStepStatus::Done)
        return step;
    // Step1 and LandStep1 hand the engine's result back through status, apart from their own
    // return value, so a cancel is reported ahead of a failed outline.
    if (status != 0)
        return ContourStepStatus::StepFailed;
    step = Step2(p);
    if (step == ContourStepStatus::Done && p >= 1 && !options_.lands_only_after_first &&
        !options_.offset_only)
        step = Step3(p);
    if (step != ContourStepStatus::Done)
        return step;
    return Save(p);
}

// The outline of the whole copper into layer 2, at the first pass's offset.
ContourStepStatus ContourEngineRun::Step1(int& status) {
    ShowLabel(ContourPassLabel(1, "-1"));
    contora_cont_params& set = set_of(bridge_, 1);
    if (set.offset)
        set.offset_value = number_text(pass_offsets_[0] * options_.offset_sign);
    set_layers(set, source_, target_);
    platform::user_services().progress_step(0, "");
    bridge_.DeleteEngineLayer(target_);
    NoteDebugLabel();
    status = bridge_.OutlineExec1(log_, log_lines_);
    return Cancelled() ? ContourStepStatus::Cancelled : ContourStepStatus::Done;
}

// A later pass of the lands option: the lands reloaded and outlined into layer 2.
ContourStepStatus ContourEngineRun::LandStep1(int p, int& status) {
    // Layer 1 held the copper until now. It is replaced by the lands, so passes from here on no
    // longer see the whole copper.
    ShowLabel(ContourPassLabel(p + 1, "-1(only around rand)"));
    platform::user_services().progress_step(0, "");
    bridge_.DeleteEngineLayer(1);
    contora_cont_params& set = set_of(bridge_, 1);
    set.gerber_in = files_.gerber_in_2;
    if (bridge_.LoadGerber() != 0)
        return ContourStepStatus::LoadFailed;
    source_ = 1;
    target_ = 2;
    set_layers(set, source_, target_);
    platform::user_services().progress_step(0, "");
    bridge_.DeleteEngineLayer(2);
    NoteDebugLabel();
    status = bridge_.OutlineExec1(log_, log_lines_);
    return Cancelled() ? ContourStepStatus::Cancelled : ContourStepStatus::Done;
}

// The offset of the pass at its cumulative distance.
ContourStepStatus ContourEngineRun::Step2(int p) {
    contora_cont_params& set = set_of(bridge_, 2);
    // The distance is written only when the set has its offset switched on; otherwise its text
    // stays as it was. The sign turns the offset round for negative data.
    if (set.offset)
        set.offset_value = number_text(
            ContourStep2Distance(pass_offsets_, p, plan_.overlap_fraction, options_.post_narrow) *
            options_.offset_sign);
    // Layer 2 holds the outline from Step1 or LandStep1. With offset_only neither has run, so the
    // loaded pattern in layer 1 is the source.
    source_ = options_.offset_only ? 1 : 2;
    if (options_.lands_only_after_first) {
        bridge_.DeleteEngineLayer(3);
        // One result layer serves every pass here, since each pass is saved before the next one
        // clears it.
        target_ = 3;
    } else {
        // Pass 0 goes to layer 3 and pass 1 to layer 4, whose Step3 result then lands in layer 5.
        // Pass 2 clears and reuses layer 5, which is possible because pass 1 has been saved by
        // then.
        target_ = p + 3;
    }
    set_layers(set, source_, target_);
    if (p == 0) {
        label_ = ContourPassLabel(1, options_.offset_only ? "-1" : "-2");
        set.smooth_arc = number_text(fine_arc_tolerance);
        set.smooth_line = number_text(options_.smoothing_size);
    } else {
        if (options_.lands_only_after_first) {
            label_ = ContourPassLabel(p + 1, "-1(only around rand)");
            // With offset_only LandStep1 is skipped, so this load is what brings the lands into
            // layer 1, the layer that step then reads.
            bridge_.DeleteEngineLayer(1);
            set_of(bridge_, 1).gerber_in = files_.gerber_in_2;
            if (bridge_.LoadGerber() != 0)
                return ContourStepStatus::LoadFailed;
        } else {
            label_ = ContourPassLabel(p + 1, "-1");
        }
        if (options_.offset_only)
            set.smooth_arc = number_text(fine_arc_tolerance);
        else
            set.smooth = false;
    }
    ShowLabel(label_);
    platform::user_services().progress_step(0, "");
    bridge_.DeleteEngineLayer(target_);
    log_ << "Generating contour data\n";
    NoteDebugLabel();
    log_ << " Tool ADJUST VALUE = " << cutils::double_to_string(tool_adjust_) << "\n";
    const int status = bridge_.OutlineExec2(log_, log_lines_);
    log_ << ContourLogTime() << "\n";
    if (Cancelled())
        return ContourStepStatus::Cancelled;
    return status == 0 ? ContourStepStatus::Done : ContourStepStatus::StepFailed;
}

// The smoothed offset of a later pass from its step 2 result.
ContourStepStatus ContourEngineRun::Step3(int p) {
    contora_cont_params& set = set_of(bridge_, 3);
    if (set.offset)
        set.offset_value = number_text(
            ContourStep3Distance(pass_offsets_, p, plan_.overlap_fraction) * options_.offset_sign);
    // This is the layer Step2 has just written for the same p, so the two formulas must change
    // together. Moving target_ on to p + 4 also makes Save pick the smoothed result.
    source_ = p + 3;
    target_ = p + 4;
    set_layers(set, source_, target_);
    set.smooth = true;
    set.smooth_arc = number_text(fine_arc_tolerance);
    set.smooth_line = number_text(options_.smoothing_size);
    ShowLabel(ContourPassLabel(p + 1, "-2"));
    platform::user_services().progress_step(0, "");
    bridge_.DeleteEngineLayer(target_);
    NoteDebugLabel();
    const int status = bridge_.OutlineExec3(log_, log_lines_);
    if (Cancelled())
        return ContourStepStatus::Cancelled;
    return status == 0 ? ContourStepStatus::Done : ContourStepStatus::StepFailed;
}

// The pass's result layer into the result file, in millimetres.
ContourStepStatus ContourEngineRun::Save(int p) {
    ShowLabel(ContourPassLabel(p + 1, "End / Processing..."));
    contora_cont_params& set = set_of(bridge_, 1);
    set.format_inch = 0;
    set.format_int_digits_less_one = settings_.extract_from_digits;
    set.format_dec_digits = settings_.extract_from_decimals;
    // While passes overlap, saves alternate between the two files across sides: a side of three
    // passes uses out_1, out_2, out_1, and the next side's first pass gets out_2 while the last
    // import still reads out_1. Without overlap the counter stands still and out_1 is used each
    // time.
    const std::string& path =
        overlapping_ && saves_++ % 2 == 1 ? files_.gerber_out_2 : files_.gerber_out_1;
    // The pointer refers to a string in this object's own files_, so it stays valid as long as the
    // run does.
    result_paths_[static_cast<std::size_t>(p)] = &path;
    set.gerber_out = path;
    platform::user_services().progress_step(0, label_);
    const int status = bridge_.SaveGerber(target_);
    if (Cancelled())
        return ContourStepStatus::Cancelled;
    return status == 0 ? ContourStepStatus::Done : ContourStepStatus::StepFailed;
}

void ContourEngineRun::ShowLabel(const std::string& label) {
    label_ = label;
    platform::user_services().progress_step(0, label_);
}

// Records the label last stored in label_, so it has to follow ShowLabel. The lines collect in
// log_lines_, which the outline calls receive along with the log.
void ContourEngineRun::NoteDebugLabel() {
    if (options_.debug_labels)
        log_lines_.push_back(label_);
}

bool ContourEngineRun::Cancelled() const {
    return platform::user_services().progress_cancelled();
}

} // namespace mware
