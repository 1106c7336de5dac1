// Command families run over a context of their own: a real database and property snapshot,
// real conditions and settings, and services that record what the command asked of them (the
// view, the user's side, the document's files). No main window exists, so whatever a command
// needs beyond its context would fail to build or show up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Usrvcl/TCadPaintBox.h"
#include "app/commands/condition_commands.h"
#include "app/commands/document_file_commands.h"
#include "mware/document_file.h"
#include "mware/snapshot_refill.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "platform/vcl/action.h"
#include "platform/vcl/control.h"
#include "platform/vcl/file_dialogs.h"
#include "recording_command_services.h"
#include "support/file_chooser.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

cutils::TComposite2Triple flash_at(double x, double y) {
    using Prim = cutils::TComposite2Prim;
    return cutils::TComposite2Triple(
        0, false, Prim(Prim::flash_type(usrcl::geometric::point2<double>(x, y), 0.0, false)));
}

class FakeContext : public testing::Test, protected RecordedContext {
protected:
    void SetUp() override {
        // A dialog of the library that the test did not answer is cancelled, never shown.
        dialogs::SetScriptedOnly(true);
        MakeOneBoardDocument();
    }
    void TearDown() override { dialogs::SetScriptedOnly(false); }

    // A drill board of `tools` tools with one flash a tool; answers its handle.
    int add_drill_board(std::size_t tools) {
        std::vector<cutils::TAperture> apertures(tools);
        for (std::size_t i = 0; i < tools; ++i) {
            apertures[i].kind = cutils::apCircle;
            apertures[i].number = static_cast<int>(i + 1);
            apertures[i].size1 = 0.5 + 0.1 * static_cast<double>(i);
        }
        int board = 0;
        EXPECT_TRUE(database_.AddArtworkBoard(apertures, cutils::TGerber274Param(), {}, "drill",
                                              mware::tbDrill, board));
        cutils::TGeometricDatasComposite layer("drill.layer");
        for (std::size_t i = 0; i < tools; ++i)
            layer.figures.push_back(flash_at(static_cast<double>(i), 0));
        EXPECT_TRUE(database_.LoadArtworkLayers({layer}, {}, board, nullptr));
        return board;
    }
    const mware::Prop_Board* board(int handle) const {
        for (const mware::Prop_Board& b : props_.boards)
            if (b.handle == handle)
                return &b;
        return nullptr;
    }

    testing_support::ScriptedFileChooser files_;
};

TEST_F(FakeContext, ConditionRecordGoesOutAndComesBackIntoTheDrillBoard) {
    ConditionCommands commands(context(), folder_.path());
    const int drill = add_drill_board(1);
    conditions_.FileName = folder_.file("Standard.cnd");
    conditions_.SetHoles({0.8, 1.0, 1.2});

    // The record written under a name without extension gets ".cnd".
    files_.choose(folder_.file("kept"));
    commands.Save();
    ASSERT_TRUE(std::filesystem::exists(folder_.file("kept.cnd")));
    EXPECT_TRUE(services_.calls.empty()) << "a save changes neither the document nor the record";

    // A cancelled load changes nothing.
    conditions_.SetHoles({2.0});
    files_.cancel();
    commands.Load();
    EXPECT_EQ(conditions_.Holes, std::vector<double>{2.0});
    EXPECT_TRUE(services_.calls.empty());

    files_.choose(folder_.file("kept.cnd"));
    commands.Load();
    // The file keeps the record's fixed table: the three holes first, empty slots after.
    ASSERT_GE(conditions_.Holes.size(), 3u);
    EXPECT_EQ(std::vector<double>(conditions_.Holes.begin(), conditions_.Holes.begin() + 3),
              (std::vector<double>{0.8, 1.0, 1.2}));
    EXPECT_EQ(conditions_.FileName, folder_.file("Standard.cnd")) << "the run's own file stays";
    ASSERT_NE(board(drill), nullptr);
    EXPECT_EQ(board(drill)->apertures.size(), conditions_.HoleApertures.size());
    // The board's tools went to the database itself: only the record's change is told.
    EXPECT_EQ(services_.calls, (std::vector<std::string>{"ConditionsChanged"}));
    // The database took the drill board's new tools.
    mware::RefillSnapshot(database_);
    ASSERT_NE(board(drill), nullptr);
    EXPECT_EQ(board(drill)->apertures.size(), conditions_.HoleApertures.size());

    // A record the folder cannot take is said so.
    files_.choose(folder_.file("missing/kept.cnd"));
    commands.Save();
    EXPECT_TRUE(services_.called("message:1063"));
}

TEST_F(FakeContext, DocumentSavedGivenUpAndLoadedBack) {
    DocumentFileCommands commands(context());
    TAction save(nullptr), load(nullptr), fresh(nullptr);
    add_drill_board(3);
    const int patterns = database_.CountPatterns(0);
    ASSERT_GT(patterns, 0);
    services_.changed = true;

    // Save of an unnamed document asks for a name and the descriptions.
    const std::string target = folder_.file("board");
    files_.choose(target);
    dialogs::QueueAnswer({1, false, {"Amplifier", "A-17", "Rei"}});
    commands.Save(save, false);
    const std::string saved = target + ".vlt";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(services_.document, saved);
    EXPECT_EQ(commands.LastDocumentName(), saved);
    EXPECT_EQ(services_.recent, std::vector<std::string>{saved});
    EXPECT_EQ(services_.folders["ORIGINAL_PCBSAVE"], folder_.path());
    EXPECT_TRUE(services_.called("Unchanged:saved"));
    EXPECT_FALSE(save.Checked) << "the running mark goes with the command";

    // New after the question: the document reset, unnamed, shown whole.
    services_.calls.clear();
    commands.New(fresh);
    EXPECT_EQ(database_.CountPatterns(0), 0);
    EXPECT_EQ(services_.calls.front(), "InquireDesing");
    EXPECT_TRUE(services_.called("ResetDocument"));
    EXPECT_TRUE(services_.called("NameDocument:"));
    EXPECT_TRUE(services_.called("ShowWholeDocument"));

    // Cancelling the question keeps everything.
    services_.calls.clear();
    services_.inquiry_answer = 2;
    files_.choose(saved);
    commands.Load(load);
    EXPECT_EQ(services_.calls, std::vector<std::string>{"InquireDesing"});
    services_.inquiry_answer = 3;

    // The saved file comes back whole, named and remembered.
    services_.calls.clear();
    services_.recent.clear();
    commands.Load(load);
    EXPECT_EQ(database_.CountPatterns(0), patterns);
    EXPECT_EQ(services_.document, saved);
    EXPECT_EQ(services_.recent, std::vector<std::string>{saved});
    EXPECT_EQ(services_.folders["ORIGINAL_PCB"], folder_.path());
    for (const char* step :
         {"ResetDocument", "TakeDocumentConditions", "ShowWholeDocument", "Unchanged", "BackUp:1"})
        EXPECT_TRUE(services_.called(step)) << step;
}

TEST_F(FakeContext, DamagedOrMissingDocumentLeavesTheOpenOneAlone) {
    DocumentFileCommands commands(context());
    TAction load(nullptr);
    add_drill_board(2);
    const int patterns = database_.CountPatterns(0);
    testing_support::write_file(folder_.file("damaged.vlt"), "not a document at all");

    struct Case {
        const char* name;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"damaged", folder_.file("damaged.vlt"), "message:1054"},
        {"missing", folder_.file("gone.vlt"), "message:1007"},
    };
    for (const Case& c : cases) {
        services_.calls.clear();
        services_.pending = c.path;
        commands.Load(load);
        EXPECT_EQ(database_.CountPatterns(0), patterns) << c.name;
        EXPECT_FALSE(services_.called("ResetDocument")) << c.name;
        EXPECT_TRUE(services_.document.empty()) << c.name;
        EXPECT_EQ(services_.calls.back(), c.message) << c.name;
    }
    EXPECT_TRUE(services_.pending.empty()) << "a missing handed-over file is given up";
}

} // namespace
