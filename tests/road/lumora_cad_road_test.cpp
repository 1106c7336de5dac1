// Lumora's CAD road from a fresh install: a maker opens the board's copper, outline and drill
// files through the File menu and its file dialog, makes isolation contours in two passes, the
// board outline routing with holding gaps and the drill holes through the Conversion menu and
// their dialogs, saves the document with Save as, and opens it again with the same layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QRegularExpression>

#include "lumora_road.h"

namespace {

namespace fs = std::filesystem;
using road::kLumoraWindow;
using road::Path;

class LumoraCadRoad : public ::testing::TestWithParam<road::Language> {
protected:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
};

// What the layer tree counts for each loaded file: its figures as the board draws them.
void expect_the_boards_figures(road::LumoraRoad& road) {
    const testing_support::TwoLayerBoard& board = road.Board();
    const testing_support::BoardFiles& files = road.Files();
    // Pads, the clearance in the pour, tracks and the pour itself.
    EXPECT_EQ(road.LayerCount(road.LayerName(files.top_copper)),
              static_cast<int>(board.pads.size() + 1 + board.top_tracks.size() + 1));
    EXPECT_EQ(road.LayerCount(road.LayerName(files.bottom_copper)),
              static_cast<int>(board.pads.size() + board.bottom_tracks.size()));
    EXPECT_EQ(road.LayerCount(road.LayerName(files.outline)), 1);
    // Every hole and the slot.
    EXPECT_EQ(road.LayerCount(QString::fromStdString(files.drill)),
              static_cast<int>(board.pads.size()) + 1);
}

TEST_P(LumoraCadRoad, FromArtworkToContoursOutlineAndDrillsSavedAndOpenedAgain) {
    const road::Language language = GetParam();
    road::RoadHome home;
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    EXPECT_TRUE(lumora.TextOf(kLumoraWindow, {}).startsWith("Lumora(Simplan)"));

    // The files in, each a board of its own in the tree with its figures counted.
    ASSERT_TRUE(road.LoadBoard());
    const testing_support::TwoLayerBoard& board = road.Board();
    const testing_support::BoardFiles& files = road.Files();
    expect_the_boards_figures(road);

    // Isolation contours in two passes on both sides.
    ASSERT_TRUE(road.MakeIsolationContours(2));
    const int top_contours = road.LayerCount("Mill_Top");
    const int bottom_contours = road.LayerCount("Mill_Bottom");
    EXPECT_GT(top_contours, 0);
    EXPECT_GT(bottom_contours, 0);

    // The outline routing with holding gaps: the routed outline is cut where the gaps are.
    const road::LumoraCaptions& captions = road.Captions();
    ASSERT_TRUE(road.MakeOutlineRouting());
    // The routed outline is cut where the gaps hold the board: more than the one closed loop.
    const int routing_pieces = road.LayerCount("Routing");
    EXPECT_GT(routing_pieces, 1) << road.LayerTree().join("\n").toStdString();

    // Drill holes from the drill layer, the drill conditions confirmed first.
    ASSERT_TRUE(road.MakeDrillHoles());
    // Every hole takes a drill; the routed slot is no hole and stays in the drill layer.
    EXPECT_EQ(road.LayerCount("Drill"), static_cast<int>(board.pads.size()))
        << road.LayerTree().join("\n").toStdString();

    // Saved under a name of the user's, and the title says so.
    const QStringList names = road.LayerTreeNames();
    const QStringList counted_layers = {road.LayerName(files.top_copper),
                                        road.LayerName(files.bottom_copper),
                                        road.LayerName(files.outline),
                                        "Mill_Top",
                                        "Mill_Bottom",
                                        "Drill",
                                        "Routing"};
    std::vector<int> counts;
    for (const QString& layer : counted_layers)
        counts.push_back(road.LayerCount(layer));
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {captions.file, captions.save_as}));
    ASSERT_TRUE(lumora.ChooseFiles(home.Work(), {"roadboard.vlt"}));
    // The document's description is asked for before it is written.
    ASSERT_TRUE(lumora.WaitForWindow("@modal"));
    ASSERT_TRUE(lumora.Type("@modal", QJsonArray{QJsonObject{{"class", "QLineEdit"}, {"index", 0}}},
                            "Road test board"));
    ASSERT_TRUE(
        lumora.Click("@modal", QJsonArray{QJsonObject{{"class", "QPushButton"}, {"index", 0}}}));
    ASSERT_TRUE(road.WaitForCommandEnd());
    const std::string document = home.WorkFile("roadboard.vlt");
    ASSERT_TRUE(fs::exists(document));
    EXPECT_GT(fs::file_size(document), 0u);
    EXPECT_TRUE(
        lumora.WaitFor([&] { return lumora.TextOf(kLumoraWindow, {}).contains("roadboard"); },
                       "the title names the document"));

    // Opened again: the same boards and layers with the same counts.
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {captions.file, captions.load_document}));
    ASSERT_TRUE(lumora.ChooseFiles(home.Work(), {"roadboard.vlt"}));
    ASSERT_TRUE(road.WaitForCommandEnd());
    EXPECT_EQ(road.LayerTreeNames().join("\n").toStdString(), names.join("\n").toStdString());
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(road.LayerCount(counted_layers[static_cast<int>(i)]), counts[i])
            << counted_layers[static_cast<int>(i)].toStdString();
}

// After the contours the user is told, in the user's language, how many gaps of the copper the
// isolation tool (0.2 mm) could not enter: the board's copper has some. Yes lists
// them, one row a gap, the narrowest first and none wider than the tool; Close ends the command
// with the contours of both sides made.
TEST_P(LumoraCadRoad, TheGapsTheToolCouldNotEnterAreToldAndListedOnYes) {
    road::RoadHome home;
    road::LumoraRoad road(home, GetParam());
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.ConvertIsolationContours(1));

    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox")) << lumora.Dump();
    const QStringList question = lumora.Texts(":QMessageBox");
    EXPECT_TRUE(lumora.ShowsTextContaining(":QMessageBox", "(0.2 mm)"))
        << question.join(" | ").toStdString();
    // The count stands alone between spaces in both languages' message.
    const QRegularExpressionMatch count =
        QRegularExpression(R"(\s(\d+)\s)").match(question.join(" "));
    ASSERT_TRUE(count.hasMatch()) << question.join(" | ").toStdString();
    const int told = count.captured(1).toInt();
    EXPECT_GT(told, 0);
    ASSERT_TRUE(lumora.Click(":QMessageBox",
                             QJsonArray{QJsonObject{{"class", "QPushButton"}, {"index", 0}}}));

    ASSERT_TRUE(lumora.WaitForWindow("Form42")) << lumora.Dump();
    // The rows are the gaps' widths, three decimals in the display unit (mm).
    std::vector<double> widths;
    const QRegularExpression row(R"(^\d+\.\d{3}$)");
    for (const QString& text : lumora.Texts("Form42"))
        if (row.match(text).hasMatch())
            widths.push_back(text.toDouble());
    EXPECT_EQ(static_cast<int>(widths.size()), told)
        << lumora.Texts("Form42").join(" | ").toStdString();
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    for (const double width : widths)
        EXPECT_LE(width, 0.2);

    ASSERT_TRUE(lumora.Click("Form42", Path("Button2")));
    ASSERT_TRUE(lumora.WaitWindowGone("Form42"));
    ASSERT_TRUE(road.WaitForCommandEnd());
    EXPECT_GT(road.LayerCount("Mill_Top"), 0);
    EXPECT_GT(road.LayerCount("Mill_Bottom"), 0);
}

// The copper-free area inside the board outline hatched on both sides after the contours: the
// hatch paths join the contours of each side, and the dialog opened again shows the choices
// the run kept.
TEST_P(LumoraCadRoad, HatchingInsideTheOutlineAfterTheContoursOnBothSides) {
    road::RoadHome home;
    road::LumoraRoad road(home, GetParam());
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(1));
    // The outline layer takes its type in the routing's dialog.
    ASSERT_TRUE(road.MakeOutlineRouting());
    const int top_contours = road.LayerCount("Mill_Top");
    const int bottom_contours = road.LayerCount("Mill_Bottom");
    ASSERT_GT(top_contours, 0);
    ASSERT_GT(bottom_contours, 0);

    ASSERT_TRUE(road.MakeHatching());
    EXPECT_TRUE(lumora.WaitFor(
        [&] {
            return road.LayerCount("Mill_Top") > top_contours &&
                   road.LayerCount("Mill_Bottom") > bottom_contours;
        },
        "the tree counts hatch paths beside the contours of both sides"))
        << road.LayerTree().join("\n").toStdString();

    const road::LumoraCaptions& captions = road.Captions();
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {captions.conversion, captions.hatching}));
    ASSERT_TRUE(lumora.WaitForWindow("Form21"));
    EXPECT_EQ(lumora.TextOf("Form21", Path("ComboBox1")), captions.hatch_both_sides);
    EXPECT_EQ(lumora.TextOf("Form21", Path("ComboBox2")), captions.hatch_inside_outline);
    EXPECT_EQ(lumora.TextOf("Form21", Path("LabeledEdit1")), "0");
    ASSERT_TRUE(lumora.Click("Form21", Path("Button5")));
    EXPECT_TRUE(lumora.WaitWindowGone("Form21"));
}

TEST_P(LumoraCadRoad, InchFilesWithProtelNamesAndNoAttributesGiveTheSameBoard) {
    road::RoadHome home;
    road::LumoraRoad road(home, GetParam());
    ASSERT_TRUE(road.Program().Started());
    ASSERT_TRUE(road.LoadBoard({"inchboard", testing_support::BoardUnits::Inches, false, false}));
    const testing_support::BoardFiles& files = road.Files();
    EXPECT_EQ(files.top_copper.substr(files.top_copper.size() - 4), ".gtl");
    expect_the_boards_figures(road);
    ASSERT_TRUE(road.MakeIsolationContours(1));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LumoraCadRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
