// A plug-in bound to the host API by name, loaded from the plug-in folder by the shell's command
// binding and run through its actions, works every family of the API on a corpus board: the
// layer list's reserved-capacity rule, figures added and undone in one step, a layer written as
// Gerber and read back, units both ways, missing settings read as empty, the preview list drawn
// and emptied, the stop request made inside a pick, and records and lists freed by their owner.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include <QPushButton>

#include "app/artwork_format_dialog.h"
#include "edit_command_driver.h"
#include "modal_driver.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_contents;
using testing_support::write_file;

using Values = std::vector<std::string>;

std::string corpus_board(const std::string& layer) {
    return (fs::path(QX_CORPUS_DIR) / "kicad" / "carte_test" / "rs274x" /
            ("carte_test-" + layer + ".gbr"))
        .string();
}

class HostApiPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(corpus_board("F_Cu")))
            GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
        fs::copy_file(QX_HOST_API_PLUGIN, shell_.plugins() + "/qx_host_api_plugin.so");
        write_file(shell_.install() + "/ENG/host.acl",
                   "[hostplug]qx_host_api_plugin.so\r\n"
                   "1,0,1,0,,,Layers\r\n2,0,1,0,,,Geometry\r\n3,0,1,0,,,Gerber\r\n"
                   "4,0,1,0,,,Units\r\n5,0,1,0,,,Settings\r\n6,0,1,0,,,Preview\r\n"
                   "7,0,1,0,,,Stop\r\n8,0,1,0,,,Records\r\n9,0,1,0,,,Helpers\r\n");
        write_file(shell_.data_file("spln_com.ini"),
                   "[APPLICATION_INFO]\nNAME=Simplan\n[AuxialCommands]\nItems=1\n"
                   "COMMANDS_1_SECTION=S1\n[S1]\nACLFILE=host.acl\n");
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
        ChooseFreeSnap(*form_);

        // The document: one layer of a corpus board, loaded as the user loads it.
        chooser_.choose(corpus_board("F_Cu") + "\n");
        ModalDriver<TForm4> confirm{[](TForm4& dialog) { dialog.Button3->click(); }};
        form_->RunAction(form_->Action("FileLoadGerber"));
        ASSERT_EQ(confirm.handled(), 1);
    }

    // Runs the plug-in's command through its action; the lines it wrote, by key.
    std::map<std::string, Values> Run(int command) {
        fs::remove(log_path());
        // A section's action names grow by each command's number in turn.
        std::string name = "hostplug";
        for (int n = 1; n <= command; ++n)
            name += std::to_string(n);
        auto* action = dynamic_cast<TAction*>(form_->FindComponent(name));
        EXPECT_NE(action, nullptr) << "command " << command << " is not bound: " << Shown();
        if (action != nullptr)
            form_->RunAction(action);
        std::map<std::string, Values> lines;
        std::istringstream in(file_contents(log_path()));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string key, word;
            words >> key;
            Values& values = lines[key];
            while (words >> word)
                values.push_back(word);
        }
        return lines;
    }

    // The messages the program showed, for a failure's report.
    std::string Shown() const {
        std::string texts;
        for (const auto& shown : shell_.services.messages())
            texts += shown.text + "\n";
        return texts;
    }

    std::string log_path() const { return scratch_.path() + "/calls"; }
    static double Number(const std::string& text) { return std::stod(text); }

    // The layers of live boards, as the program lists them.
    int LiveLayers() const {
        int count = 0;
        for (const auto& board : form_->CadBasis.Props().boards)
            count += static_cast<int>(board.layer_props.size());
        return count;
    }

    ShellFixture shell_;
    testing_support::TempDir scratch_;
    testing_support::ScopedEnv log_env_{"QX_HOST_PLUGIN_LOG", scratch_.path() + "/calls"};
    testing_support::ScopedEnv dir_env_{"QX_HOST_PLUGIN_DIR", scratch_.path()};
    testing_support::ScriptedFileChooser chooser_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(HostApiPlugin, LayerListsAreFilledOnlyWhenReservedForExactlyTheListedLayers) {
    auto seen = Run(1);
    const std::string layers = std::to_string(LiveLayers());
    ASSERT_GT(LiveLayers(), 0);
    EXPECT_EQ(seen["layers"], Values{layers});
    EXPECT_EQ(seen["capacity_too_large"], (Values{"1", "0", "0"})) << "lists left untouched";
    EXPECT_EQ(seen["capacity_exact"], (Values{"0", layers, layers, layers}));
    EXPECT_EQ(seen["first_names_agree"], Values{"1"});
    // The layer's figures as paths, one per path of the database's count.
    ASSERT_EQ(seen["patterns"].size(), 3u);
    EXPECT_EQ(seen["patterns"][0], "1");
    EXPECT_EQ(seen["patterns"][1], seen["patterns"][2]);
    // The pair list the host filled was emptied by the host.
    ASSERT_EQ(seen["objects"].size(), 2u);
    EXPECT_EQ(seen["objects"][0], seen["patterns"][1]);
    EXPECT_EQ(seen["objects"][1], "0");
}

TEST_F(HostApiPlugin, FiguresAddedInOneStepAreUndoneAndRedoneWhole) {
    const int undo_before = form_->CadBasis.Props().undo_position;
    auto seen = Run(2);
    ASSERT_EQ(seen["added"].size(), 5u) << file_contents(log_path());
    EXPECT_EQ(Values(seen["added"].begin(), seen["added"].begin() + 3), (Values{"1", "1", "1"}));
    const int before = std::stoi(seen["added"][3]);
    EXPECT_EQ(std::stoi(seen["added"][4]), before + 3);
    EXPECT_EQ(seen["undo"], (Values{"1", std::to_string(before), "1", std::to_string(before + 3)}));
    EXPECT_EQ(seen["refused"], (Values{"0", "0"}));
    EXPECT_EQ(form_->CadBasis.Props().undo_position, undo_before + 1)
        << "one step for the three figures";
}

// The file after its header (which holds the time it was made).
std::string GerberBody(const std::string& file) {
    const std::string end = "End Header Infomations";
    const std::size_t at = file.find(end);
    return at == std::string::npos ? file : file.substr(at + end.size());
}

// The coordinate blocks of a Gerber file, in order.
std::vector<std::string> Coordinates(const std::string& file) {
    std::vector<std::string> blocks;
    std::istringstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("G01X", 0) == 0)
            blocks.push_back(line);
    return blocks;
}

TEST_F(HostApiPlugin, ALayerWrittenAsGerberReadsBackAndWritesTheSameFileAgain) {
    auto seen = Run(3);
    ASSERT_EQ(seen["written.gbr"].size(), 3u) << file_contents(log_path());
    EXPECT_EQ(seen["written.gbr"][0], "1");
    EXPECT_NE(seen["written.gbr"][1], "0") << "the board has its apertures";
    EXPECT_NE(seen["written.gbr"][2], "0") << "the layer has flashes";
    const std::string written = file_contents(scratch_.path() + "/written.gbr");
    EXPECT_NE(written.find("%ADD"), std::string::npos);
    EXPECT_NE(written.find("D03*"), std::string::npos);
    EXPECT_NE(written.find("M02*"), std::string::npos);

    EXPECT_EQ(seen["read"], (Values{"0", seen["written.gbr"][2]}))
        << "loaded, with as many figures as were written";
    ASSERT_EQ(seen["rewritten.gbr"].size(), 3u);
    EXPECT_EQ(seen["rewritten.gbr"][2], seen["written.gbr"][2]);
    const auto blocks = Coordinates(written);
    EXPECT_EQ(blocks.size(), std::stoul(seen["written.gbr"][2])) << "one flash block a figure";
    const std::string rewritten = file_contents(scratch_.path() + "/rewritten.gbr");
    EXPECT_EQ(Coordinates(rewritten), blocks)
        << "the read-back layer writes the same flashes in the same places";
    EXPECT_EQ(GerberBody(rewritten), GerberBody(written)) << "with the same apertures";
    EXPECT_EQ(seen["missing"], Values{"2"}) << "a file that is not there fails";
}

TEST_F(HostApiPlugin, LengthsConvertToTheDisplayUnitAndBack) {
    struct Case {
        int unit_index;
        double ratio;
        double shown;
    };
    for (const Case c : {Case{1, 1.0, 25.4}, Case{0, 0.0393701000062115, 1.0}}) {
        form_->ComboBox1->SetItemIndex(c.unit_index);
        auto seen = Run(4);
        ASSERT_GE(seen["units"].size(), 4u) << c.unit_index;
        EXPECT_NEAR(Number(seen["units"][0]), c.ratio, 1e-6) << c.unit_index;
        EXPECT_NEAR(Number(seen["units"][1]), c.shown, 1e-5) << c.unit_index;
        EXPECT_NEAR(Number(seen["units"][2]), 25.4, 1e-6) << c.unit_index;
    }
}

TEST_F(HostApiPlugin, MissingSettingsReadAsEmptyAndWrittenOnesReadBack) {
    auto seen = Run(5);
    EXPECT_EQ(seen["missing"], (Values{"0", "0", "0", "untouched", "-1.000000"}))
        << "missing key, missing file, missing number: the caller's values stay";
    EXPECT_EQ(seen["written"], (Values{"1", "1", "2.500000"}));
    EXPECT_EQ(seen["read"], (Values{"written", "value"}));
    EXPECT_EQ(seen["unwritable"], Values{"0"}) << "nothing written is not reported as written";
}

TEST_F(HostApiPlugin, ThePreviewListHoldsWhatWasAddedUntilItIsDrawn) {
    auto seen = Run(6);
    EXPECT_EQ(seen["listed"], (Values{"1", "1", "1", "1"})) << file_contents(log_path());
    EXPECT_EQ(seen["drawn"], Values{"0"});
    EXPECT_TRUE(form_->CadBasis.registered_geoms.empty());
}

TEST_F(HostApiPlugin, TheStopRequestMadeInsideAPickIsSeenByThePlugin) {
    EditCommandDriver user(*form_);
    user.Click({5, 5}).Escape();
    auto seen = Run(7);
    EXPECT_TRUE(user.Finished());
    ASSERT_EQ(seen["clicked"].size(), 4u) << file_contents(log_path());
    EXPECT_EQ(Values(seen["clicked"].begin(), seen["clicked"].begin() + 2), (Values{"1", "0"}))
        << "the pick cleared the request left from before";
    // The click's pixel, taken back into the document.
    EXPECT_NEAR(Number(seen["clicked"][2]), 5, 0.5);
    EXPECT_NEAR(Number(seen["clicked"][3]), 5, 0.5);
    EXPECT_EQ(seen["escaped"], (Values{"0", "1", "0"}));
    EXPECT_FALSE(form_->Loop->StopRequest);
}

TEST_F(HostApiPlugin, RecordsMadeByThePluginAreFilledByTheHostAndFreedByThePlugin) {
    auto seen = Run(8);
    ASSERT_EQ(seen["outline"].size(), 2u) << file_contents(log_path());
    EXPECT_EQ(seen["outline"][0], "1") << "one outline for one stroked segment";
    EXPECT_GT(std::stoi(seen["outline"][1]), 2);
}

TEST_F(HostApiPlugin, GeometryHelpersAndTheWindowAnswerThePlugin) {
    auto seen = Run(9);
    EXPECT_EQ(seen["helpers"], (Values{"5.000000", "6.283185", "0.500000", "0.000050"}));
    ASSERT_EQ(seen["window"].size(), 3u) << file_contents(log_path());
    EXPECT_EQ(std::stoi(seen["window"][0]), DialogLeftPosition);
    EXPECT_EQ(std::stoi(seen["window"][1]), DialogTopPosition);
    EXPECT_EQ(seen["window"][2].size(), 9u);
    EXPECT_NE(seen["window"][2].find("..."), std::string::npos);
    const std::string title = form_->Caption();
    const std::string ending = ") - from the plug-in";
    ASSERT_GE(title.size(), ending.size());
    EXPECT_EQ(title.substr(title.size() - ending.size()), ending);
    EXPECT_EQ(seen["core"], (Values{"1", "0"})) << "an empty container takes no patterns";
}

} // namespace
