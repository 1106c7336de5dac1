#include "plugins/auxtest/short_segment_check.h"

#include <memory>

#include "platform/interface_language.h"
#include "platform/sysutils.h"
#include "plugins/auxtest/segment_tree_dialog.h"

namespace auxtest {

namespace {

constexpr int kMachiningBoard = 1;
constexpr int kFrontMachiningLayer = 6;
constexpr int kBackMachiningLayer = 7;
constexpr int kRedrawEmpty = 3;
constexpr int kDrawSelected = 0;
// The length field of an arc whose length the host cannot give (its two angles are equal).
constexpr const char* kNoLength = "-";

// The texts of the tree in both languages; the shown one follows the user's language.
const platform::UiText kSegmentIndex{"Pattern Segment Index : ", "セグメント番号 : "};
const platform::UiText kArc{" Arc ", " 円弧 "};
const platform::UiText kLine{" Line ", " 直線 "};
const platform::UiText kPatternHandle{"Pattern Handle : ", "パターン番号 : "};
// A path's counts: "<limit>" then these, the arcs' count, the lines' label, the lines' count.
const platform::UiText kShortArcs{" mm or shorter, arcs : ", "mm 以下の円弧セグメント数 : "};
const platform::UiText kShortLines{"lines : ", "直線セグメント数 : "};
// A side's heading: the side, the limit, this, the short segments' and all segments' counts.
const platform::UiText kSideNames[] = {{"Top machining: segments of ", "加工（表）の"},
                                       {"Bottom machining: segments of ", "加工（裏）の"}};
const platform::UiText kSideTotal{" mm or shorter, total: ", " mm 以下のセグメント、合計："};

struct PathCounts {
    int arcs = 0;
    int lines = 0;
};

// Walks the vertex list: an arc vertex is one segment, two plain vertices are a line. A plain
// vertex without a partner ends the walk (no line can be measured from it).
PathEntry MeasurePath(const cutils::TutilsPath& path, double threshold, PathCounts& counts) {
    PathEntry entry;
    entry.board = path.board_handle;
    entry.layer = path.layer_handle;
    entry.pattern = path.pattern_handle;
    const std::vector<cutils::TutilsVertex>& v = path.vertices;
    int number = 1;
    for (std::size_t i = 0; i < v.size(); ++number) {
        std::string length, kind;
        if (v[i].arc) {
            double radius = v[i].radius, start = v[i].start_angle, end = v[i].end_angle;
            double measured = 0;
            if (get_circumference(radius, start, end, measured) == 1) {
                length = FloatToStr(measured);
                counts.arcs += measured <= threshold ? 1 : 0;
            } else {
                length = kNoLength;
            }
            kind = kArc.shown();
            i += 1;
        } else {
            if (i + 1 >= v.size())
                break;
            double x1 = v[i].x, y1 = v[i].y, x2 = v[i + 1].x, y2 = v[i + 1].y;
            const double measured = get_distance(x1, y1, x2, y2);
            length = FloatToStr(measured);
            counts.lines += measured <= threshold ? 1 : 0;
            kind = kLine.shown();
            i += 2;
        }
        entry.segments.push_back({number, kSegmentIndex.shown() + std::to_string(number) +
                                              " / " + length + " / " + kind});
    }
    entry.caption = kPatternHandle.shown() + std::to_string(entry.pattern) + " / " +
                    FloatToStr(threshold) + kShortArcs.shown() + std::to_string(counts.arcs) +
                    " / " + kShortLines.shown() + std::to_string(counts.lines);
    return entry;
}

// The selection callback of the tree: exactly the picked path or segment highlighted.
void SelectSegment(int* board, int* layer, int* pattern, int element) {
    int mode = kRedrawEmpty;
    ClearAllSelections(mode);
    SetSelectObjectByHandle(*board, *layer, *pattern, element);
    Draw_SelectedGeomsEx(kDrawSelected);
}

// The host's paths of one machining layer, in a list the plug-in made with room for all.
struct LayerPaths {
    TPathPairs paths;
    int count = 0;
    ~LayerPaths() { ClearIFGeoms(paths); }
};

void ReadLayer(int board, int layer, LayerPaths& out) {
    int objects = 0;
    GetLayerObjectNum(board, layer, objects);
    out.paths.reserve(static_cast<std::size_t>(objects > 0 ? objects : 0));
    if (!GetLayerPolygonSegmentsEx(board, layer, out.paths, out.count))
        ClearIFGeoms(out.paths); // nothing was delivered: the side shows no paths
}

// The dialog for one run: its records and itself freed, and the highlight gone, however the
// check ends.
struct TreeDialog {
    std::unique_ptr<TForm45> dialog;
    TreeDialog() : dialog(std::make_unique<TForm45>(nullptr, SelectSegment, viewcommand_callback)) {
        Form45 = dialog.get();
        dialog->move(DialogLeft(), DialogTop());
    }
    ~TreeDialog() {
        dialog->FreeNodeRecords();
        dialog.reset();
        Form45 = nullptr;
        int mode = kRedrawEmpty;
        ClearAllSelections(mode);
    }
};

} // namespace

double ShortSegmentThreshold() {
    double value = kDefaultThreshold;
    if (GetIniValueDoubleEx("", "Study", "MINUTE_LENGTH_VALUE", value) != 1)
        value = kDefaultThreshold;
    return value;
}

SideResult MeasureSide(const TPathPairs& paths, double threshold, MachiningSide machining_side,
                       int count) {
    SideResult side;
    int total = 0;
    for (const auto& entry : paths) {
        PathCounts counts;
        side.paths.push_back(MeasurePath(entry.second, threshold, counts));
        total += counts.arcs + counts.lines;
    }
    side.caption = kSideNames[static_cast<int>(machining_side)].shown() + FloatToStr(threshold) +
                   kSideTotal.shown() + std::to_string(total) + " / " + std::to_string(count);
    return side;
}

void ShortSegmentCheck() {
    const double threshold = ShortSegmentThreshold();
    // Declared first so that the lists are handed back to the host after the dialog is gone.
    LayerPaths back, front;
    TreeDialog tree;
    int board = 0, layer = 0;
    if (!GetHandleInfo(kMachiningBoard, kFrontMachiningLayer, board, layer))
        return;
    ReadLayer(board, layer, front);
    const SideResult front_side = MeasureSide(front.paths, threshold, MachiningSide::top, front.count);
    if (!GetHandleInfo(kMachiningBoard, kBackMachiningLayer, board, layer))
        return;
    ReadLayer(board, layer, back);
    const SideResult back_side = MeasureSide(back.paths, threshold, MachiningSide::bottom, back.count);
    tree.dialog->FillTree(front_side, back_side);
    tree.dialog->exec();
}

} // namespace auxtest
