// Every exported command under exhausted memory: the n-th allocation fails, for n = 1, 2, ...
// until the command no longer reaches it. Each failing run reports out of memory (0x1001),
// leaves nothing allocated behind (the sanitizer build checks for leaks) and leaves the engine
// usable: the same command succeeds right afterwards.

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/plexam.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

// A small RS-274X board, a few millimetres across so that every outline run of the walk stays
// short: two apertures, a track, a flash and a region.
const char* const kBoard = "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.0100*%\n%ADD11R,0.0200X0.0100*%\n"
                           "D10*\nX0Y0D02*\nX1000Y0D01*\nX1000Y1000D01*\nD11*\nX500Y500D03*\n"
                           "G36*\nX2000Y0D02*\nX3000Y0D01*\nX3000Y1000D01*\nX2000Y0D01*\n"
                           "G37*\nM02*\n";

struct command_case {
    const char* name;
    std::function<int()> run;
    int ok;                          // what the command gives when nothing fails
    std::function<void()> undo = {}; // takes back what a run made (its layers), so runs stay alike
};

class CommandFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(plexam_init(), 0);
        plexam_format_init(&format_);
        plexam_outline_init(&outline_);
        plexam_offset_init(&offset_);
        // A coarse raster keeps the outline run to about a thousand allocations.
        outline_.outline_grid = 0.01;
        std::ofstream(board_) << kBoard;
        ASSERT_EQ(plexam_load_gerber(kBoardLayer, board_.c_str(), nullptr, &format_, &result_), 0);
        before_ = plexam_layer_total();
    }
    void TearDown() override {
        plexam_error_term(&result_);
        plexam_terminate();
    }

    std::vector<command_case> commands() {
        return {
            {"plexam_load_gerber",
             [this] {
                 plexam_error_term(&result_);
                 return plexam_load_gerber(kLoadLayer, board_.c_str(), nullptr, &format_, &result_);
             },
             0, [this] { drop_new_layers(); }},
            {"plexam_load_gerber of a missing file",
             [this] {
                 plexam_error_term(&result_);
                 return plexam_load_gerber(kLoadLayer, dir_.file("none.gbr").c_str(), nullptr,
                                           &format_, &result_);
             },
             0, [this] { drop_new_layers(); }},
            {"plexam_save_gerber",
             [this] {
                 return plexam_save_gerber(kBoardLayer, dir_.file("out.gbr").c_str(), &format_);
             },
             0},
            {"plexam_outline_exec",
             [this] {
                 plexam_error_term(&result_);
                 int target = 0;
                 return plexam_outline_exec(kBoardLayer, &target, &offset_, &outline_, &result_);
             },
             0, [this] { drop_new_layers(); }},
            {"plexam_layer_search",
             [] {
                 plexam_layer_info_t* info = nullptr;
                 return plexam_layer_search(1, &info);
             },
             0},
            {"plexam_layer_vacant",
             [] {
                 int layer = 0;
                 return plexam_layer_vacant(&layer);
             },
             0},
            {"plexam_layer_total", [] { return plexam_layer_total() >= 0 ? 0 : -1; }, 0},
            {"plexam_layer_delete", [] { return plexam_layer_delete(kLoadLayer); }, 0},
            {"plexam_format_init", [this] { return plexam_format_init(&format_); }, 0},
            {"plexam_outline_init", [this] { return plexam_outline_init(&outline_); }, 0},
            {"plexam_offset_init", [this] { return plexam_offset_init(&offset_); }, 0},
            {"plexam_error_term", [this] { return plexam_error_term(&result_); }, 0},
            {"plexam_signal_init",
             [] {
                 plexam_signal_t signal{nullptr, nullptr};
                 return plexam_signal_init(&signal);
             },
             0},
            {"plexam_signal_progress_get",
             [] { return plexam_signal_progress_get() >= 0 ? 0 : -1; }, 0},
            {"plexam_signal_is_cancel", [] { return plexam_signal_is_cancel(); }, 0},
            {"plexam_init", [] { return plexam_init(); }, 0},
            {"plexam_terminate",
             [] {
                 const int status = plexam_terminate();
                 return status != 0 ? status : plexam_init();
             },
             0},
        };
    }

    // Deletes the layers made since the board was loaded (a load's, an outline's target and
    // loop layers), which hold the highest numbers.
    void drop_new_layers() {
        for (int number = 1; plexam_layer_total() > before_ && number < 10000; ++number)
            if (number != kBoardLayer)
                plexam_layer_delete(number);
    }

    static constexpr int kBoardLayer = 1;
    static constexpr int kLoadLayer = 2;
    int before_ = 0;

    testing_support::TempDir dir_;
    const std::string board_ = dir_.file("board.gbr");
    plexam_format_t format_{};
    plexam_outline_t outline_{};
    plexam_offset_t offset_{};
    plexam_result_t result_{};
};

TEST_F(CommandFaults, EachAllocationFailureIsReportedAndTheEngineStaysUsable) {
    constexpr int32_t kMostAllocations = 100000;
    for (const command_case& command : commands()) {
        SCOPED_TRACE(command.name);
        int32_t n = 1;
        for (; n < kMostAllocations; ++n) {
            mem_fail_nth(n);
            const int status = command.run();
            const bool reached = mem_fail_counted() >= n;
            mem_fail_nth(0);
            if (command.undo)
                command.undo();
            if (!reached) {
                EXPECT_EQ(status, command.ok);
                break;
            }
            EXPECT_EQ(status, ST_NO_MEMORY) << "allocation " << n;
            // Usable afterwards: the same command runs to its end.
            EXPECT_EQ(command.run(), command.ok) << "after allocation " << n << " failed";
            if (command.undo)
                command.undo();
        }
        EXPECT_LT(n, kMostAllocations);
    }
}

} // namespace
