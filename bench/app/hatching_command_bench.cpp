// Lumora's hatching command on real boards, as the user runs it: the copper files named on the
// command line become etch layers and the last file the board outline (else the coldfire
// board's two copper layers and its outline). The isolation contour command makes one pass of a
// 0.2 mm tool first; then the Conversion menu's hatching command clears the copper-free area of
// both sides inside the outline with that tool, its dialog filled and Done clicked, the
// hatching of the run before deleted between the timed runs. The program's own progress window
// is shown. Prints milliseconds a command and the hatch paths it made.
//
//   hatching_command_bench [--benchmark_...] top.gbr [bottom.gbr ...] outline.gbr

#include "app/contour_param_dialog.h"
#include "app/hatching_condition_dialog.h"
#include "app/narrow_result_dialog.h"
#include "bench/app/command_bench_session.h"
#include "bench/support/bench_main.h"
#include "mware/board_outline_run.h"
#include "mware/contour_sources.h"
#include "mware/document_compaction.h"
#include "mware/layer_walk.h"
#include "mware/story_deletion.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The outline tool of the contours and of the hatching (mm), tool 0 of the condition file.
const std::vector<double> kTools = {0.2};

std::vector<std::string> default_files() {
    const std::string base =
        std::string(QX_CORPUS_DIR) +
        "/kicad/kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213";
    return {base + "-F_Cu.gbr", base + "-B_Cu.gbr", base + "-Edge_Cuts.gbr"};
}

// The contour dialog: one pass of tool 0.
int answer_contours(TForm9& dialog) {
    dialog.show();
    dialog.Edit(1)->setText("1");
    dialog.Edit(2)->setText("35");
    dialog.Edit(3)->setText("0");
    dialog.Button(1)->click();
    const int result = dialog.result();
    dialog.hide();
    return result;
}

// The hatching dialog: the fine tool alone (tool 0), an overlap of 20 %, both sides, the area
// inside the board outline layer.
int answer_hatching(TForm21& dialog) {
    constexpr int both_sides = 2;
    constexpr int inside_the_outline_layer = 1;
    dialog.show();
    dialog.LabeledEdit1->setText("0");
    dialog.CheckBoxes[0]->setChecked(true);
    dialog.CheckBoxes[1]->setChecked(false);
    dialog.CheckBoxes[2]->setChecked(false);
    dialog.LabeledEdit2->setText("20");
    dialog.ComboBox1->setCurrentIndex(both_sides);
    dialog.ComboBox2->setCurrentIndex(inside_the_outline_layer);
    dialog.Button4->click();
    const int result = dialog.result();
    dialog.hide();
    return result;
}

int answer(QDialog& dialog) {
    int result = QDialog::Rejected;
    if (auto* contour = dynamic_cast<TForm9*>(&dialog))
        result = answer_contours(*contour);
    else if (auto* hatch = dynamic_cast<TForm21*>(&dialog))
        result = answer_hatching(*hatch);
    else if (auto* list = dynamic_cast<TForm42*>(&dialog))
        list->Button2->click(); // the narrow places are not shown
    return result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

// The etch top and bottom layers alternately, the last file the board outline.
std::vector<int> layer_kinds(std::size_t files) {
    std::vector<int> kinds;
    for (std::size_t i = 0; i + 1 < files; ++i)
        kinds.push_back(i % 2 == 0 ? mware::tcEtchTop : mware::tcEtchBottom);
    kinds.push_back(mware::tcOutlineSource);
    return kinds;
}

// The hatch paths of the process layers, deleted when `clear`; their count before.
int hatch_paths(TForm1& form, bool clear) {
    mware::mware_basis& db = form.CadBasis;
    int count = 0;
    std::vector<std::pair<int, int>> layers;
    for (const auto& board : db.main_model.boards())
        for (const auto& layer : board.layers()) {
            const int kind = layer.prop().layer_type;
            if (kind != mware::tcProcsTop && kind != mware::tcProcsBottom)
                continue;
            layers.emplace_back(board.prop().handle, layer.prop().handle);
            for (const auto& p : layer.patterns())
                count += p.story() < 0 && mware::is_live(p.prop());
        }
    if (clear) {
        for (const auto& [board, layer] : layers)
            mware::DeletePatternsByStory(db, board, layer, mware::clear_hatching);
        // The deleted paths removed for good, so that every run starts from the same document.
        mware::CompactDocument(db);
    }
    return count;
}

void register_command(TForm1& form) {
    benchmark::RegisterBenchmark("HatchingCommand", [&form](benchmark::State& state) {
        int paths = 0;
        for (auto _ : state) {
            form.TransHatchExecute(nullptr);
            state.PauseTiming();
            paths = hatch_paths(form, true);
            state.ResumeTiming();
        }
        if (paths == 0)
            state.SkipWithError("the command hatched nothing");
        state.counters["hatch_paths"] = paths;
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    bench_support::CommandBenchSession session("hatching_command_bench", argc, argv, answer);
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (arguments.files.empty())
        arguments.files = default_files();
    if (arguments.files.size() < 2) {
        std::fprintf(stderr, "give the copper files and the board outline file last\n");
        return 1;
    }
    if (!bench_support::all_files_exist(arguments.files) || !session.Open(kTools) ||
        !session.AddBoards(arguments.files, layer_kinds(arguments.files.size())))
        return 1;
    session.Form().TransTransContoraExecute(nullptr);
    if (session.ProcessPatterns() == 0) {
        std::fprintf(stderr, "the isolation contours made nothing: is the engine library built?\n");
        return 1;
    }
    register_command(session.Form());
    return bench_support::run_benchmarks(arguments.options);
}
