#pragma once

// The engine's part of an isolation-contour run, for one side entry at a time: the side's copper
// (and, with the lands option, its lands) written as temporary Gerber files and loaded into
// engine layer 1, then the passes: one or two outline runs of the engine per pass, each with
// one of the bridge's three parameter sets, at cumulative offset distances, and the save of the
// pass's result for the import. The progress service shows a label per engine step and its
// cancel flag is read after every engine call.

#include "mware/contour_settings.h"
#include "mware/contour_sources.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace mware {

class ContoraContoure;

// The passes as the contour dialog set them.
struct TContourPassPlan {
    int repeat_number = 1;
    std::vector<int> pass_tools;    // tool number of each pass
    std::vector<double> pass_radii; // mm; 0 for pass 1 with the pre-narrow option
    double overlap_fraction = 0.35; // overlap percent x 0.01
};

struct TContourRunOptions {
    bool offset_only = true;
    bool lands_only_after_first = false;
    bool post_narrow = false;
    bool pre_narrow = false;
    double smoothing_size = 0.001;
    double offset_sign = 1.0;  // -1.0 for negative data
    bool debug_labels = false; // USE_DEBUGTOOLBAR: step labels go into the run log
    // Each later pass's engine steps run on a worker thread while the pass before is imported,
    // where the process may use two processors or more.
    bool overlap_imports = true;
};

// The temporary files of a run.
struct TContourRunFiles {
    std::string gerber_in_1;  // the side's copper
    std::string gerber_in_2;  // the side's lands
    std::string gerber_out_1; // the result of a pass
    std::string gerber_out_2; // the result of the pass saved while the one before is imported
};

enum class ContourStepStatus {
    Done,
    Cancelled,   // the user confirmed the cancel
    LoadFailed,  // the bridge reported it
    StepFailed,  // an engine run or the save failed; the bridge reported it
    WriteFailed, // a temporary file could not be written (reported here)
};

// Offset of each pass: the pass radius less the side's tool adjust value, unless that would be
// negative.
std::vector<double> ContourPassOffsets(const std::vector<double>& pass_radii, double tool_adjust);
// Distance of engine step 2 of pass p: its own offset plus the bands the earlier passes cut,
// less their overlap (with the post-narrow option the first pass's band does not count).
double ContourStep2Distance(const std::vector<double>& offsets, int p, double overlap_fraction,
                            bool post_narrow);
// Distance of engine step 3 of pass p, counting every earlier band.
double ContourStep3Distance(const std::vector<double>& offsets, int p, double overlap_fraction);
// "Phase " + pass number + suffix.
std::string ContourPassLabel(int pass_number, const std::string& suffix);
// A date-time line of the run log.
std::string ContourLogTime();

class ContourEngineRun {
public:
    // Called after each saved pass with the pass index and the file its result was saved in:
    // the import of the pass's result.
    using PassImport = std::function<void(int pass_index, const std::string& result_path)>;

    ContourEngineRun(ContoraContoure& bridge, std::ostream& log, const TContourRunFiles& files,
                     const TContourEngineSettings& settings, const TContourPassPlan& plan,
                     const TContourRunOptions& options);
    ~ContourEngineRun();
    ContourEngineRun(const ContourEngineRun&) = delete;
    ContourEngineRun& operator=(const ContourEngineRun&) = delete;

    // Writes the side's temporary files and loads its copper into engine layer 1; the grid of
    // the three parameter sets, the tool adjust value and the pass offsets follow the side's
    // size. The progress is begun with caption and stays until EndSide. Work left waiting (an
    // import of the side before, or DoBesideNextLoad's) runs meanwhile on the calling thread,
    // the side's files and load on a worker thread, and after them the side's first pass, the
    // user seeing the side before end and this one begin after that work; RunPasses then
    // imports that pass first.
    ContourStepStatus LoadSide(const TContourSides& sides, std::size_t index,
                               const std::string& caption);
    // The passes of the loaded side; import runs after each pass that saved a result, on the
    // calling thread. With the overlap option, a later pass's engine steps run on a worker
    // thread while the pass before is imported; its progress and messages reach the user after
    // that import's, and a cancel seen by then leaves the pass unimported, as one after the
    // other.
    // With `leave_last` (another side follows) and passes overlapping, the last pass's import
    // waits for the next LoadSide or FinishImports instead, and the side's progress stays open
    // until then (EndSide does nothing while it waits); `import` must stay callable until then.
    ContourStepStatus RunPasses(const PassImport& import, bool leave_last = false);
    // Work of the calling thread that neither uses the engine nor changes the side lists, done
    // while the next side's files are written and loaded (or by FinishImports); where the
    // process may use one processor, or passes do not overlap, it is done now.
    void DoBesideNextLoad(std::function<void()> work);
    // Runs an import or other work left waiting, if any.
    void FinishImports();
    bool WorkWaiting() const { return static_cast<bool>(waiting_work_); }
    // Ends the side's progress.
    void EndSide();

    double ToolAdjust() const { return tool_adjust_; }
    const std::vector<double>& PassOffsets() const { return pass_offsets_; }
    int GridClass() const { return grid_class_; }
    // Time spent building and writing the temporary files, over every side loaded.
    double ExportSeconds() const { return export_seconds_; }

private:
    ContourStepStatus LoadSideHere(const TContourSides& sides, std::size_t index,
                                   const std::string& caption);
    void BeginPasses(bool overlapping);
    int FirstPass() const;
    ContourStepStatus RunPass(int p);
    ContourStepStatus RunPassBeside(int p, const std::function<void()>& meanwhile);
    ContourStepStatus Step1(int& status);
    ContourStepStatus LandStep1(int p, int& status);
    ContourStepStatus Step2(int p);
    ContourStepStatus Step3(int p);
    ContourStepStatus Save(int p);
    void ShowLabel(const std::string& label);
    void NoteDebugLabel();
    bool Cancelled() const;

    ContoraContoure& bridge_;
    std::ostream& log_;
    TContourRunFiles files_;
    TContourEngineSettings settings_;
    TContourPassPlan plan_;
    TContourRunOptions options_;
    std::vector<std::string> log_lines_;
    std::vector<double> pass_offsets_;
    double tool_adjust_ = 0.0;
    int grid_class_ = 0;
    int source_ = 1; // engine layers of the current step
    int target_ = 2;
    std::string label_;
    bool progress_open_ = false;
    bool overlapping_ = false; // the passes of this side overlap their imports
    int loaded_pass_ = -1;     // the side's first pass, run with its load
    // The file each pass of the side was saved in: while passes overlap imports, the run's saves
    // go to two files in turn, so that a save never writes the file an import reads.
    std::vector<const std::string*> result_paths_;
    int saves_ = 0;
    // Left for the next LoadSide: the last side's last import, or DoBesideNextLoad's work.
    std::function<void()> waiting_work_;
    double export_seconds_ = 0.0;
};

} // namespace mware
