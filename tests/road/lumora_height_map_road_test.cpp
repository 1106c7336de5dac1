// The height map road of a maker who levels a bowed blank, from a fresh install: the test board
// loaded, the CAM QY mode chosen, File > "Load height map..." of a map file (a tilted plane over
// the board and a millimetre about it), View > "Height map relief" on; the view's picture shows
// the relief's blue at the map's low corner and its red at the high corner under the board, and
// the label boxes of the lowest and the highest value beside them. File > "Save height map..."
// writes the same values; the document saved and opened again brings the map and its relief
// back.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lumora_road.h"
#include "support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using road::kLumoraWindow;
using road::Path;

struct ReliefCaptions {
    QString cam_mode, view, relief, load_map, save_map;
};

ReliefCaptions ReliefCaptionsOf(const road::Language& language) {
    if (language.japanese)
        return {"CAM QY", "表示(V)", "高さマップの起伏", "高さマップ読み込み...",
                "高さマップ保存..."};
    return {"CAM QY", "View", "Height map relief", "Load height map...", "Save height map..."};
}

// The map the test writes: over the board (40 x 30 mm from the origin) and 1 mm about it, 10 mm
// apart, z = 0.002 x + 0.003 y, lowest at the lower left, highest at the upper right.
constexpr double kOriginX = -1, kOriginY = -1, kWidth = 42, kHeight = 32, kSpacing = 10;
constexpr double kSlopeX = 0.002, kSlopeY = 0.003;

std::vector<double> grid_lines(double start, double length) {
    std::vector<double> lines;
    for (double at = 0; at < length - 1e-9; at += kSpacing)
        lines.push_back(start + at);
    lines.push_back(start + length);
    return lines;
}

std::string tilted_map_text() {
    const std::vector<double> xs = grid_lines(kOriginX, kWidth), ys = grid_lines(kOriginY, kHeight);
    std::ostringstream text;
    text << "# qxpath height map 1\norigin " << kOriginX << " " << kOriginY << "\nsize " << kWidth
         << " " << kHeight << "\nspacing " << kSpacing << "\ncounts " << xs.size() << " "
         << ys.size() << "\n";
    text.precision(17);
    for (const double y : ys) {
        for (std::size_t i = 0; i < xs.size(); ++i)
            text << (i ? " " : "") << kSlopeX * xs[i] + kSlopeY * y;
        text << "\n";
    }
    return text.str();
}

// The numbers of a map file after its header lines, in order.
std::vector<double> map_values(const std::string& path) {
    std::istringstream lines(testing_support::file_contents(path));
    std::vector<double> values;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || !(std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-' ||
                              line[0] == '.'))
            continue;
        std::istringstream numbers(line);
        double v = 0;
        while (numbers >> v)
            values.push_back(v);
    }
    return values;
}

bool blueish(QRgb c) {
    return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c);
}

bool reddish(QRgb c) {
    return qRed(c) > qBlue(c) + 60 && qRed(c) > qGreen(c);
}

// The relief fills the rectangle it covers, and its blue and red ends hold more than a tenth of
// it; the board's own blue or red lines are thin and fill a few hundredths of theirs. The share
// is of the relief's rectangle, not of the view: the view shows the board at whatever zoom it
// kept (a CAM mode folds the layer tree away and widens the view at the same scale).
constexpr int kReliefShareOfArea = 10;
// How far from the ink a pixel of a label's glyph may be, in each channel.
constexpr int kInkTolerance = 40;

// The view's picture as the user sees it: the window grabbed, cut to the view's panel.
class ViewPicture {
public:
    bool Take(road::RoadProgram& lumora, const std::string& file) {
        const QJsonObject answer = lumora.Ask(
            {{"cmd", "grab"}, {"window", kLumoraWindow}, {"file", QString::fromStdString(file)}});
        const std::optional<QJsonObject> panel = lumora.Find(kLumoraWindow, Path("Panel3"));
        if (!answer.value("ok").toBool() || !panel)
            return false;
        const QJsonArray g = panel->value("geometry").toArray();
        const QImage window(QString::fromStdString(file));
        image_ = window.copy(g.at(0).toInt(), g.at(1).toInt(), g.at(2).toInt(), g.at(3).toInt());
        return !image_.isNull();
    }
    // The rectangle of the relief's strongly coloured pixels (the background and the grid are
    // grey, the marks and labels black or white); none while they fill too little of it to be
    // more than the board's blue or red lines.
    QRect Relief() const {
        QRect found;
        int count = 0;
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                if (blueish(image_.pixel(x, y)) || reddish(image_.pixel(x, y))) {
                    found |= QRect(x, y, 1, 1);
                    ++count;
                }
        return count > found.width() * found.height() / kReliefShareOfArea ? found : QRect();
    }
    // How many pixels of the area are of the colour, each channel within the tolerance (the
    // edges of a label's glyphs are smoothed into what lies under them).
    int Count(const QRect& area, QRgb colour, int tolerance = 0) const {
        const auto near = [&](QRgb c) {
            return std::abs(qRed(c) - qRed(colour)) <= tolerance &&
                   std::abs(qGreen(c) - qGreen(colour)) <= tolerance &&
                   std::abs(qBlue(c) - qBlue(colour)) <= tolerance;
        };
        int n = 0;
        for (int y = std::max(0, area.top()); y <= std::min(image_.height() - 1, area.bottom());
             ++y)
            for (int x = std::max(0, area.left()); x <= std::min(image_.width() - 1, area.right());
                 ++x)
                n += near(image_.pixel(x, y));
        return n;
    }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

class LumoraHeightMapRoad : public testing::TestWithParam<road::Language> {
protected:
    // File > "Save height map..." to the file, and the message that says where it went.
    static bool SaveMap(road::LumoraRoad& road, const ReliefCaptions& captions,
                        const std::string& file) {
        road::RoadProgram& lumora = road.Program();
        const fs::path path(file);
        return lumora.Menu(kLumoraWindow, {road.Captions().file, captions.save_map}) &&
               lumora.ChooseFiles(path.parent_path().string(), {path.filename().string()}) &&
               lumora.WaitForWindow(":QMessageBox") &&
               lumora.ShowsTextContaining(":QMessageBox", QString::fromStdString(file)) &&
               lumora.Click(":QMessageBox", Path("=OK")) && lumora.WaitWindowGone(":QMessageBox");
    }
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree (" << road::Prefix() << ") is absent";
    }
    // The relief under the board: blue at the low corner, red at the high one, and a label box
    // (background colour with the marks' ink in it) up and right of each corner's point.
    void ExpectRelief(road::RoadProgram& lumora, const std::string& file, const char* when) {
        ViewPicture view;
        // The view is drawn again once the input is handled; the picture is taken until it is.
        QRect relief;
        lumora.WaitFor(
            [&] { return view.Take(lumora, file) && (relief = view.Relief()).width() > 40; },
            std::string(when) + ": the relief in the view");
        ASSERT_GT(relief.width(), 40) << when << ": no relief in the view";
        ASSERT_GT(relief.height(), 30) << when;
        // A mark's width in from the corners.
        const QPoint low(relief.left() + 3, relief.bottom() - 3);
        const QPoint high(relief.right() - 3, relief.top() + 3);
        EXPECT_TRUE(blueish(view.Image().pixel(low))) << when << ": the low corner";
        EXPECT_TRUE(reddish(view.Image().pixel(high))) << when << ": the high corner";
        // The background is the view's colour outside the relief; the marks' ink is light on
        // a dark one and dark on a light one.
        const QRgb paper = view.Image().pixel(1, 1);
        const QRgb ink = qGray(paper) < 128 ? qRgb(235, 235, 235) : qRgb(30, 30, 30);
        // The lowest value's label box lies over the relief, up and right of its point.
        const QRect low_label(low.x() + 4, low.y() - 30, 60, 26);
        EXPECT_GT(view.Count(low_label, paper), 100) << when << ": the lowest value's label";
        // Each label's text (and its point's mark) in the ink about its corner; at the zoom the
        // view kept the probed points' crosses are small, and the small glyphs of a Japanese
        // label have few pixels of the ink itself.
        for (const QPoint corner : {low, high})
            EXPECT_GT(
                view.Count(QRect(corner - QPoint(130, 45), QSize(260, 90)), ink, kInkTolerance), 30)
                << when << ": the label at " << corner.x() << "," << corner.y();
    }
};

TEST_P(LumoraHeightMapRoad, TheLoadedMapIsShownAsAReliefSavedAsItCameAndKeptWithTheDocument) {
    const road::Language& language = GetParam();
    const ReliefCaptions captions = ReliefCaptionsOf(language);
    road::RoadHome home;
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.ChooseMode(captions.cam_mode));
    {
        std::ofstream map(home.WorkFile("blank.hmap"));
        map << tilted_map_text();
    }

    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {road.Captions().file, captions.load_map}));
    ASSERT_TRUE(lumora.ChooseFiles(home.Work(), {"blank.hmap"}));
    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox"));
    EXPECT_TRUE(lumora.ShowsTextContaining(":QMessageBox", "blank.hmap"));
    ASSERT_TRUE(lumora.Click(":QMessageBox", Path("=OK")));
    ASSERT_TRUE(lumora.WaitWindowGone(":QMessageBox"));

    // The relief at the zoom the view kept through the mode switch.
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {captions.view, captions.relief}));
    ASSERT_TRUE(lumora.Idle());
    ExpectRelief(lumora, home.WorkFile("relief.png"), "after the load");

    ASSERT_TRUE(SaveMap(road, captions, home.WorkFile("saved.hmap")));
    const std::vector<double> loaded = map_values(home.WorkFile("blank.hmap"));
    ASSERT_EQ(loaded.size(), 6u * 5u) << "6 x 5 heights";
    EXPECT_EQ(map_values(home.WorkFile("saved.hmap")), loaded);

    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {road.Captions().file, road.Captions().save_as}));
    ASSERT_TRUE(lumora.ChooseFiles(home.Work(), {"levelled.vlt"}));
    ASSERT_TRUE(lumora.WaitForWindow("@modal"));
    ASSERT_TRUE(lumora.Type("@modal", QJsonArray{QJsonObject{{"class", "QLineEdit"}, {"index", 0}}},
                            "Levelled board"));
    ASSERT_TRUE(
        lumora.Click("@modal", QJsonArray{QJsonObject{{"class", "QPushButton"}, {"index", 0}}}));
    ASSERT_TRUE(road.WaitForCommandEnd());
    ASSERT_TRUE(fs::exists(home.WorkFile("levelled.vlt")));

    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {road.Captions().file, road.Captions().load_document}));
    ASSERT_TRUE(lumora.ChooseFiles(home.Work(), {"levelled.vlt"}));
    ASSERT_TRUE(road.WaitForCommandEnd());
    ASSERT_TRUE(lumora.Idle());
    ExpectRelief(lumora, home.WorkFile("reopened.png"), "after the document was opened again");
    ASSERT_TRUE(SaveMap(road, captions, home.WorkFile("again.hmap")));
    EXPECT_EQ(map_values(home.WorkFile("again.hmap")), loaded);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LumoraHeightMapRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
