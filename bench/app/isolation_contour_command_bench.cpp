// Lumora's isolation contour command on real boards, as the user runs it: the copper files named
// on the command line (else the coldfire board's two copper layers) become etch layers, and the
// command of the Conversion menu makes three passes of tools 0.2, 0.3 and 0.4 mm on them, the
// contour dialog filled and Done clicked, each later run clearing the contours before. The
// program's own progress window shows the engine's progress and pumps the window events while
// the engine works, so its cost is in the figures. Prints milliseconds a command and the
// contours it made.
//
//   isolation_contour_command_bench [--benchmark_...] top.gbr [bottom.gbr ...]

#include "Usrvcl/clear_type_dialog.h"
#include "app/contour_param_dialog.h"
#include "app/narrow_result_dialog.h"
#include "bench/app/command_bench_session.h"
#include "bench/support/bench_main.h"
#include "mware/contour_sources.h"
#include "mware/document_compaction.h"
#include "mware/story_deletion.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

// The outline tools of the passes (mm), tools 0, 1 and 2 of the condition file.
const std::vector<double> kPassTools = {0.2, 0.3, 0.4};

std::vector<std::string> default_files() {
    const std::string base =
        std::string(QX_CORPUS_DIR) + "/kicad/kit-dev-coldfire-xilinx_5213/rs274x/";
    return {base + "kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
            base + "kit-dev-coldfire-xilinx_5213-B_Cu.gbr"};
}

// The dialogs of one run answered as a user answers them: three passes of tools 0, 1, 2 with
// an overlap of 35 %, the earlier contours cleared, the list of narrow places closed.
int answer(QDialog& dialog) {
    if (auto* contour = dynamic_cast<TForm9*>(&dialog)) {
        contour->show();
        contour->Edit(1)->setText("3");
        contour->Edit(2)->setText("35");
        contour->Edit(3)->setText("0");
        contour->Edit(4)->setText("1");
        contour->Edit(5)->setText("2");
        contour->Button(1)->click();
        const int result = contour->result();
        contour->hide();
        return result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
    }
    if (auto* clear = dynamic_cast<TForm41*>(&dialog)) {
        clear->SetItemIndex(mware::clear_contours);
        return QDialog::Accepted;
    }
    if (auto* list = dynamic_cast<TForm42*>(&dialog)) {
        list->Button2->click();
        return QDialog::Accepted;
    }
    return QDialog::Rejected;
}

// The etch top and bottom layers, alternately.
std::vector<int> etch_kinds(std::size_t files) {
    std::vector<int> kinds;
    for (std::size_t i = 0; i < files; ++i)
        kinds.push_back(i % 2 == 0 ? mware::tcEtchTop : mware::tcEtchBottom);
    return kinds;
}

void register_command(bench_support::CommandBenchSession& session) {
    benchmark::RegisterBenchmark("IsolationContourCommand", [&session](benchmark::State& state) {
        for (auto _ : state) {
            session.Form().TransTransContoraExecute(nullptr);
            // The contours the next run clears are removed for good then, so that every run
            // starts from a document of the same size.
            state.PauseTiming();
            mware::CompactDocument(session.Form().CadBasis);
            state.ResumeTiming();
        }
        const int contours = session.ProcessPatterns();
        if (contours == 0)
            state.SkipWithError("the command made no contours: is the engine library built?");
        state.counters["contours"] = contours;
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    bench_support::CommandBenchSession session("isolation_contour_command_bench", argc, argv,
                                               answer);
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (arguments.files.empty())
        arguments.files = default_files();
    if (!bench_support::all_files_exist(arguments.files) || !session.Open(kPassTools) ||
        !session.AddBoards(arguments.files, etch_kinds(arguments.files.size())))
        return 1;
    register_command(session);
    return bench_support::run_benchmarks(arguments.options);
}
