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
#include "Usrvcl/modal_runner.h"
#include "app/contour_param_dialog.h"
#include "app/main_window.h"
#include "app/narrow_result_dialog.h"
#include "app/progress_window_service.h"
#include "bench/support/bench_main.h"
#include "mware/condition_file.h"
#include "mware/contour_sources.h"
#include "mware/story_deletion.h"
#include "platform/folders.h"
#include "platform/shared_data_seed.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "tests/support/gerber_document.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The outline tools of the passes (mm), tools 0, 1 and 2 of the condition file.
const std::vector<double> kPassTools = {0.2, 0.3, 0.4};

std::vector<std::string> default_files() {
    const std::string base =
        std::string(QX_CORPUS_DIR) + "/kicad/kit-dev-coldfire-xilinx_5213/rs274x/";
    return {base + "kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
            base + "kit-dev-coldfire-xilinx_5213-B_Cu.gbr"};
}

bool write_tools() {
    mware::TMWConditions conditions;
    mware::SetDefaultConditions(conditions);
    conditions.Outlines.assign(30, 0.0);
    for (std::size_t i = 0; i < kPassTools.size(); ++i)
        conditions.Outlines[i] = kPassTools[i];
    int code = 0;
    return mware::WriteConditionFile(
        platform::join_path(platform::shared_data_folder(), "Standard.cnd"), conditions, code);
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

// The etch top and bottom layers, alternately, one board per file; false when one is no Gerber.
bool add_boards(TForm1& form, const std::vector<std::string>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int board = testing_support::add_gerber_board(form.CadBasis, files[i]);
        if (board == 0) {
            std::fprintf(stderr, "%s: not read as Gerber\n", files[i].c_str());
            return false;
        }
        testing_support::set_board_layer_kinds(form.CadBasis, board,
                                               i % 2 == 0 ? mware::tcEtchTop : mware::tcEtchBottom);
    }
    return true;
}

int live_patterns(const TForm1& form) {
    int count = 0;
    for (const auto& board : form.CadBasis.Props().boards)
        for (const auto& layer : board.layer_props)
            if (layer.layer_type == mware::tcProcsTop || layer.layer_type == mware::tcProcsBottom)
                count += layer.live_pattern_count;
    return count;
}

void register_command(TForm1& form) {
    benchmark::RegisterBenchmark("IsolationContourCommand", [&form](benchmark::State& state) {
        for (auto _ : state)
            form.TransTransContoraExecute(nullptr);
        state.counters["contours"] = live_patterns(form);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path folder = fs::temp_directory_path() /
                            ("isolation_contour_command_bench." + std::to_string(::getpid()));
    fs::create_directories(folder);
    ::setenv("QXPATH_COMMON_DOCUMENTS", folder.c_str(), 1);
    Application->Initialize(argc, argv);
    // Messages are answered by the script; progress goes to the program's progress window.
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    const Usrvcl::TModalRunner previous = Usrvcl::SetModalRunner(answer);
    int result = 1;
    bench_support::FileArguments arguments = bench_support::split_file_arguments(argc, argv);
    if (arguments.files.empty())
        arguments.files = default_files();
    if (bench_support::all_files_exist(arguments.files) && platform::seed_shared_data_folder() &&
        write_tools()) {
        TForm1 form(nullptr);
        // The window's cancel question, captions and placement play no part in the timing.
        TProgressWindowService progress({}, {}, {});
        if (form.FirstShow() && add_boards(form, arguments.files)) {
            register_command(form);
            result = bench_support::run_benchmarks(arguments.options);
        }
    }
    Usrvcl::SetModalRunner(previous);
    Application->Finalize();
    fs::remove_all(folder);
    return result;
}
