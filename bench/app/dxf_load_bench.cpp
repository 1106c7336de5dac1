// The DXF load command on real drawings: each DXF file named on the command line (else the
// corpus drawings) is loaded through File > Load DXF as the user runs it, the artwork and the
// DXF layers dialogs confirmed as they come, and the board taken back by undo before the next
// run. Prints milliseconds a load, megabytes a second of drawing and the patterns it gives.
//
//   dxf_load_bench [--benchmark_...] drawing.dxf ...

#include "app/artwork_format_dialog.h"
#include "app/dxf_layers_dialog.h"
#include "app/main_window.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> corpus_drawings() {
    std::vector<std::string> out;
    const fs::path root(QX_CORPUS_DIR);
    if (fs::is_directory(root / "dxf"))
        for (const auto& e : fs::directory_iterator(root / "dxf"))
            out.push_back(e.path().string());
    if (fs::is_directory(root / "kicad"))
        for (const auto& board : fs::directory_iterator(root / "kicad"))
            if (fs::is_directory(board.path() / "dxf"))
                for (const auto& e : fs::directory_iterator(board.path() / "dxf"))
                    out.push_back(e.path().string());
    return out;
}

// Confirms the artwork and the DXF layers dialogs whenever one is the active modal window.
class ConfirmDialogs {
public:
    ConfirmDialogs() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* artwork = dynamic_cast<TForm4*>(modal))
                artwork->Button3->click();
            else if (auto* layers = dynamic_cast<TForm8*>(modal))
                layers->Button1->click();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

void register_load(TForm1& form, const std::string& file) {
    const std::string name = "LoadDXF/" + fs::path(file).filename().string();
    benchmark::RegisterBenchmark(name.c_str(), [&form, file](benchmark::State& state) {
        ConfirmDialogs user;
        int patterns = 0;
        for (auto _ : state) {
            const int before = form.CadBasis.CountPatterns(0);
            form.PendingOpenFileName = file;
            form.RunAction(form.Action("FileLoadDXF"));
            state.PauseTiming();
            patterns = form.CadBasis.CountPatterns(0) - before;
            form.CadBasis.DoUndo();
            state.ResumeTiming();
        }
        state.SetBytesProcessed(state.iterations() *
                                static_cast<std::int64_t>(fs::file_size(file)));
        state.counters["patterns"] = patterns;
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path folder =
        fs::temp_directory_path() / ("dxf_load_bench." + std::to_string(::getpid()));
    fs::create_directories(folder);
    ::setenv("QXPATH_COMMON_DOCUMENTS", folder.c_str(), 1);
    Application->Initialize(argc, argv);
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    {
        TForm1 form(nullptr);
        if (form.FirstShow()) {
            std::vector<char*> options{argv[0]};
            std::vector<std::string> files;
            for (int i = 1; i < argc; ++i) {
                if (std::strncmp(argv[i], "--", 2) == 0)
                    options.push_back(argv[i]);
                else
                    files.push_back(argv[i]);
            }
            if (files.empty())
                files = corpus_drawings();
            for (const std::string& file : files)
                register_load(form, file);
            int count = static_cast<int>(options.size());
            benchmark::Initialize(&count, options.data());
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
    }
    Application->Finalize();
    fs::remove_all(folder);
    return 0;
}
