#pragma once

// A Lumora session for the benches of a command as the user runs it: a fresh shared data folder
// under the temporary folder, the application, the program's own progress window, messages
// answered by a script and every modal dialog by the bench's answer, the outline tools of the
// condition file, the main window shown and the bench's files loaded as boards of the layer
// kinds it gives. Everything is taken down in reverse order at the end.

#include "Usrvcl/modal_runner.h"
#include "app/main_window.h"
#include "app/progress_window_service.h"
#include "mware/cad_kinds.h"
#include "mware/condition_file.h"
#include "mware/contour_sources.h"
#include "platform/folders.h"
#include "platform/shared_data_seed.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "tests/support/gerber_document.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench_support {

class CommandBenchSession {
public:
    CommandBenchSession(const std::string& name, int argc, char** argv, Usrvcl::TModalRunner answer)
        : folder_(std::filesystem::temp_directory_path() /
                  (name + "." + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        ::setenv("QXPATH_COMMON_DOCUMENTS", folder_.c_str(), 1);
        Application->Initialize(argc, argv);
        scope_ = std::make_unique<platform::ScopedUserServices>(services_);
        previous_ = Usrvcl::SetModalRunner(std::move(answer));
    }

    ~CommandBenchSession() {
        progress_.reset();
        form_.reset();
        Usrvcl::SetModalRunner(previous_);
        Application->Finalize();
        scope_.reset();
        std::filesystem::remove_all(folder_);
    }

    CommandBenchSession(const CommandBenchSession&) = delete;
    CommandBenchSession& operator=(const CommandBenchSession&) = delete;

    // The shared data folder seeded, the outline tools (mm, tools 0, 1, 2 ...) written into its
    // condition file, and the main window shown; false when one of them failed.
    bool Open(const std::vector<double>& outline_tools) {
        if (!platform::seed_shared_data_folder() || !WriteTools(outline_tools))
            return false;
        form_ = std::make_unique<TForm1>(nullptr);
        // The window's cancel question, captions and placement play no part in the timing.
        progress_ = std::make_unique<TProgressWindowService>(nullptr, nullptr);
        return form_->FirstShow();
    }

    TForm1& Form() { return *form_; }

    // Each Gerber file a board of its own, its layer of the kind at the same place in `kinds`;
    // false, and the file named, when one is no Gerber.
    bool AddBoards(const std::vector<std::string>& files, const std::vector<int>& kinds) {
        for (std::size_t i = 0; i < files.size() && i < kinds.size(); ++i) {
            const int board = testing_support::add_gerber_board(form_->CadBasis, files[i]);
            if (board == 0) {
                std::fprintf(stderr, "%s: not read as Gerber\n", files[i].c_str());
                return false;
            }
            testing_support::set_board_layer_kinds(form_->CadBasis, board, kinds[i]);
        }
        return true;
    }

    // The live patterns of the process layers: the contours and the hatching the commands made.
    int ProcessPatterns() const {
        int count = 0;
        for (const auto& board : form_->CadBasis.Props().boards)
            for (const auto& layer : board.layer_props)
                if (layer.layer_type == mware::tcProcsTop ||
                    layer.layer_type == mware::tcProcsBottom)
                    count += layer.live_pattern_count;
        return count;
    }

private:
    static bool WriteTools(const std::vector<double>& tools) {
        mware::TMWConditions conditions;
        mware::SetDefaultConditions(conditions);
        conditions.Outlines.assign(30, 0.0);
        for (std::size_t i = 0; i < tools.size() && i < conditions.Outlines.size(); ++i)
            conditions.Outlines[i] = tools[i];
        int code = 0;
        return mware::WriteConditionFile(
            platform::join_path(platform::shared_data_folder(), "Standard.cnd"), conditions, code);
    }

    std::filesystem::path folder_;
    platform::ScriptedUserServices services_;
    std::unique_ptr<platform::ScopedUserServices> scope_;
    Usrvcl::TModalRunner previous_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TProgressWindowService> progress_;
};

} // namespace bench_support
