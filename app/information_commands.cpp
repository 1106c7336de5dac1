// The Information menu: the system, picked objects in the information window or the measuring
// window, the distance of two points or two objects in the distance window, and the header of
// the document file. The interactive commands pick in the view and go on until Esc.

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "Utils/inch_factor.h"
#include "Utils/utils_math.h"
#include "app/distance_view.h"
#include "app/element_measuring_window.h"
#include "app/file_command_guards.h"
#include "app/information_window.h"
#include "app/interaction_suspension.h"
#include "app/main_window.h"
#include "app/os_description.h"
#include "app/view_interaction.h"
#include "mware/layer_walk.h"
#include "platform/os_release.h"
#include "platform/user_services.h"
#include "usrcl/io/get_geoms.h"

namespace {

// The pieces of a kernel release ("6.1.0-18-amd64" gives 6, 1, 0).
std::vector<long> release_numbers(const std::string& release) {
    // Reads at most three numbers from the left, each ended by a dot. In "6.1.0-18-amd64" the
    // third number stops at the hyphen, so the loop ends with 6, 1, 0 and the rest is ignored.
    std::vector<long> numbers;
    const char* p = release.c_str();
    while (*p != '\0' && numbers.size() < 3) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        // strtol leaves end at p when it finds no digits. Without this test a release that starts
        // with letters would add a false zero, and p might not move on.
        if (end == p)
            break;
        numbers.push_back(n);
        p = *end == '.' ? end + 1 : end;
        if (*end != '.')
            break;
    }
    // Missing pieces become zero, so "6.1" gives 6, 1, 0. The caller indexes 0 to 2 without a
    // check and relies on this length.
    numbers.resize(3, 0);
    return numbers;
}

} // namespace

double TForm1::DisplayUnitRatio() const {
    return DisplayUnitIndex() == 0 ? cutils::kMillimetresPerInch : 1.0;
}

// Takes millimetres and does the unit conversion itself, so callers must not divide by the ratio
// first.
std::string TForm1::DistanceText(double millimetres) const {
    return FormatedNumber(millimetres / DisplayUnitRatio());
}

std::string TForm1::FormatedNumber(double value) const {
    char text[64];
    // coordinateFormat is a printf format and has to hold exactly one conversion, for a double.
    // The buffer takes 63 characters and the closing null; snprintf cuts off a longer result.
    std::snprintf(text, sizeof text, coordinateFormat.c_str(), value);
    return text;
}

// Call this before ShowObjectInfo, because the window turns its numbers into text as the rows are
// added. A later change of FDecimals or FUnitRatio does not alter rows already there.
void TForm1::PrepareInformationWindow(TForm3& window) {
    window.LoadCaptions(CaptionFileName);
    window.move(DialogLeftPosition, DialogTopPosition);
    window.FDecimals = decimalPlaces;
    window.FDebugInfo = Settings.UseDebugToolbar;
    window.FUnitRatio = DisplayUnitRatio();
}

// Changes x and y in place so that the right and bottom edges of the rectangle come back inside
// the primary screen's work area. Without a screen both stay as they were.
void TForm1::FitDialogInWorkArea(int& x, int& y, int left, int top, int right, int bottom) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Right and bottom are built from left + width and top + height because QRect::right() and
    // bottom() give the last pixel inside, one less than the edge needed here.
    const TRect work(area.left(), area.top(), area.left() + area.width(),
                     area.top() + area.height());
    const int width = right - left, height = bottom - top;
    // The sum reduces to x = work.Right - width. With a work area 1920 wide, a dialog 400 wide at
    // x = 1700 would end at 2100, so x moves by -180 to 1520.
    if (!work.Contains({x + width, y}))
        x += work.Right - (x + width);
    // Tests the lower left corner with the x that may just have been moved, so the horizontal step
    // has to come first.
    if (!work.Contains({x, y + height}))
        y -= (y + height) - work.Bottom;
}

// Places the window 50 pixels right of and below the pointer, which keeps it off the spot being
// picked. The result of ShowNear goes back to the caller; InfoDistanceExecute uses it to note that
// the window has been shown.
bool TForm1::ShowDistanceWindow(TDistanceView& window) {
    const TPoint at = PlotBox1->ClientToScreen(Interaction().pointerPixel);
    return window.ShowNear(at.X + 50, at.Y + 50);
}

// Reads the Esc flag and clears it in one step. The pick commands call it after a failed pick to
// tell Esc, which ends them, from other ways out, which start another round. A flag left set would
// be taken for a new Esc at the next failed pick.
bool TForm1::TakeCancel() {
    const bool was = Interaction().cancelled;
    Interaction().cancelled = false;
    return was;
}

void TForm1::ShowQueryError() {
    platform::user_services().message_box("Error found!!", "Error", platform::MB_OK);
    // The command ends after this message, so a pending Esc is dropped here and does not reach the
    // next command.
    Interaction().cancelled = false;
}

// System information -----------------------------------------------------------------------------

void TForm1::ViewSystemInformationsExecute(TObject*) {
    std::string name, edition, service_pack, architecture;
    DescribeOperatingSystem(name, edition, service_pack, architecture);
    platform::OperatingSystemInfo info;
    platform::read_operating_system_info(info);
    // The three version lines below come from the kernel release, padded with zeros by
    // release_numbers.
    const std::vector<long> version = release_numbers(info.kernel_release);
    TForm3 window;
    PrepareInformationWindow(window);
    window.AddLine("System Informations");
    window.AddLine("OS : " + name);
    window.AddLine("Edition : " + edition);
    window.AddLine(service_pack);
    // The view is drawn with a painter that always blends.
    window.AddLine("Alpha Blending : Yes");
    window.AddLine("----------------------------------------------------");
    window.AddLine("OSVersionInfo->dwMajorVersion : " + std::to_string(version[0]));
    window.AddLine("OSVersionInfo->dwMinorVersion : " + std::to_string(version[1]));
    window.AddLine("OSVersionInfo->dwBuildNumber : " + std::to_string(version[2]));
    // This line and the three after it are fixed text; nothing is read from the system for them.
    window.AddLine("OSVersionInfo->dwPlatformId : 0");
    window.AddLine("OSVersionInfo->wServicePackMajor : 0");
    window.AddLine("OSVersionInfo->wServicePackMinor : 0");
    window.AddLine("OSVersionInfo->wSuiteMask : 0");
    window.ShowModal();
}

// Objects in the information window --------------------------------------------------------------

void TForm1::ViewElementsExecute(TObject*) {
    // The guard is tied to the menu action and tests false when the command may not start, in
    // which case nothing has been changed yet. It is declared before the suspension, so it is
    // destroyed after it.
    TRunningGuard running(*Action("ViewElements"));
    if (!running)
        return;
    const TInteractionSuspension suspended(Interaction());
    // Taken before the first pick, since picking changes the selection. Objects selected
    // beforehand are shown once and the command ends; with none selected it goes on picking until
    // a pick fails or the program is ending.
    const bool selected_at_start = !CadBasis.selected_geoms.empty();
    TForm3 window;
    PrepareInformationWindow(window);
    bool done = false;
    while (!done && !Ending) {
        if (!Interaction().PickObjectsWithFilter()) {
            Interaction().cancelled = false;
            break;
        }
        std::vector<mware::TDBInformation> records;
        if (CadBasis.GetElementInformation(records)) {
            // The ratio is read again for each showing, so a display unit changed between two
            // picks is followed. It must be set before ShowObjectInfo, which writes the lengths as
            // text.
            window.FUnitRatio = DisplayUnitRatio();
            window.ShowObjectInfo(records);
            window.ShowModal();
            // Reached only when there was information to show. If the query gives none, the loop
            // asks for another pick even when objects were selected at the start.
            done = selected_at_start;
        }
        DrawSelections(3, true);
    }
    DrawSelections(2, true);
    Interaction().highlightToRestore = false;
    Interaction().pickPending = false;
}

// One object, or the angle of two lines, in the measuring window ---------------------------------

void TForm1::ViewElementExecute(TObject*) {
    TRunningGuard running(*Action("ViewElement"));
    if (!running)
        return;
    DrawSelections(2, true);
    const TInteractionSuspension suspended(Interaction());
    TForm20 window;
    // Form20 points at a local object while the command runs. It has to be set back to null before
    // this method returns, or it would point at a destroyed window.
    Form20 = &window;
    window.LoadCaptions(CaptionFileName);
    window.move(DialogLeftPosition, DialogTopPosition);
    window.FDecimals = decimalPlaces;
    MeasuringState state;
    // The window is not modal, so the next pick can run while the last result stays on screen.
    // Once visible it is only raised. not_shown_yet is cleared at the first showing, and from then
    // on MeasureLineAngle no longer takes an existing selection as its input.
    const auto show = [&] {
        if (window.isVisible()) {
            window.raise();
        } else {
            window.show();
            state.not_shown_yet = false;
        }
    };
    // Each call handles one measurement or one failed pick and then returns. The two methods pass
    // control to each other through state.single and end the command through state.done.
    while (!state.done && !Ending) {
        if (state.single)
            MeasureOneElement(window, state, show);
        else
            MeasureLineAngle(window, state, show);
    }
    window.close();
    Form20 = nullptr;
    DrawSelections(3, true);
}

void TForm1::MeasureOneElement(TForm20& window, MeasuringState& state,
                               const std::function<void()>& show) {
    Interaction().highlightToRestore = true;
    // The count is tested as well as the pick result, because the information below is meant for
    // exactly one object.
    const bool one =
        Interaction().PickObjects(MessageText(2015), 1) && CadBasis.selected_geoms.size() == 1;
    if (!one) {
        // The right button turns to the angle of two lines; Esc ends the command.
        state.done = TakeCancel();
        state.single = false;
        DrawSelections(3, true);
        return;
    }
    std::vector<mware::TDBInformation> records;
    if (CadBasis.GetElementInformation(records)) {
        window.FUnitRatio = DisplayUnitRatio();
        window.ShowElement(records);
        show();
    }
}

// Measures the angle between two selected lines in one round. One or two objects selected before
// the window was first shown are used at once: with two the angle follows directly, with one only
// the second line is asked for. After the first result a new pick is needed each time.
void TForm1::MeasureLineAngle(TForm20& window, MeasuringState& state,
                              const std::function<void()>& show) {
    const std::string prompt = MessageText(2016);
    std::size_t n = CadBasis.selected_geoms.size();
    bool first;
    if (n == 1 || n == 2) {
        if (state.not_shown_yet) {
            first = true;
        } else {
            Interaction().highlightToRestore = true;
            first = Interaction().PickObjects(prompt, 5);
        }
    } else {
        if (n != 0)
            DrawSelections(3, true);
        first = Interaction().PickObjects(prompt, 5);
    }
    // A failed first pick ends the command on Esc and otherwise goes back to measuring one object.
    if (!first) {
        state.done = TakeCancel();
        state.single = true;
        DrawSelections(3, true);
        return;
    }
    // Counted again because the pick above may have changed the selection. The second prompt
    // appears only when exactly one object is selected; && and || keep it from appearing when
    // there are already two.
    n = CadBasis.selected_geoms.size();
    const bool two = n == 2 || (n == 1 && Interaction().PickObjects(MessageText(2017), 5) &&
                                CadBasis.selected_geoms.size() == 2);
    if (!two) {
        // state.single stays false here, so giving up the second line without Esc starts the angle
        // again from the first line instead of changing the mode.
        state.done = TakeCancel();
        DrawSelections(3, true);
        return;
    }
    double angle = 0;
    if (!CadBasis.GetAngleOfSelectedLines(angle)) {
        // A selection that gives no angle ends the command after the message, where a failed pick
        // would have let it go on.
        ShowQueryError();
        state.done = true;
        return;
    }
    window.ShowAngle(cutils::calc_degree360(angle));
    show();
}

// Distances in the distance window ---------------------------------------------------------------

void TForm1::Dist2PointsExecute(TObject*) {
    TRunningGuard running(*Action("Dist2Points"));
    if (!running)
        return;
    DrawSelections(2, true);
    const TInteractionSuspension suspended(Interaction());
    const std::unique_ptr<TDistanceView> window = TwoPointDistanceView(Handle());
    window->SetHeight(116);
    window->SetCaption(CaptionText("Form16Title", "計測＜距離＞"));
    window->SetLabels(CaptionText("Form16Edit1Text", "距離"),
                      CaptionText("Form16Edit2AltText", "X :"),
                      CaptionText("Form16Edit3AltText", "Y :"));
    while (!Ending) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Set at the start of each round so that the picked points get their marks, with the label
        // "1" for the first and "2" for the second.
        Interaction().markPickedPoints = true;
        Interaction().markLabel = "1";
        Interaction().highlightToRestore = true;
        if (!Interaction().PickPoint(MessageText(2010), x1, y1)) {
            if (TakeCancel())
                break;
            // Without Esc a failed first pick just asks for the first point again.
            continue;
        }
        Interaction().markLabel = "2";
        if (!Interaction().PickPoint(MessageText(2011), x2, y2)) {
            if (TakeCancel())
                break;
            // The first point has already been marked, so its mark is removed before the round
            // starts over with point 1.
            DeleteAllCrossPoints();
            continue;
        }
        ShowDistanceWindow(*window);
        // All three values go through DistanceText, which converts to the display unit. In
        // millimetres the points (10, 20) and (13, 24) give distance 5, X 3 and Y 4; the
        // differences are absolute, so the order of the points does not matter.
        window->SetValues(DistanceText(cutils::calc_distance(x1, y1, x2, y2)),
                          DistanceText(std::abs(x1 - x2)), DistanceText(std::abs(y1 - y2)));
    }
    // Both ways out of the loop come through here. Turning marking off keeps later picks in other
    // commands from leaving marks.
    Interaction().markPickedPoints = false;
    DeleteAllCrossPoints();
}

void TForm1::InfoDistanceExecute(TObject*) {
    TRunningGuard running(*Action("InfoDistance"));
    if (!running)
        return;
    const TInteractionSuspension suspended(Interaction());
    const std::unique_ptr<TDistanceView> window = LibraryDistanceView();
    window->SetHeight(89);
    window->SetCaption(CaptionText("Form16Title", "計測＜距離＞"));
    window->SetLabels(CaptionText("Form16Edit1Text", "距離"),
                      CaptionText("Form16Edit2Text", "近接距離"), "");
    // The filter is added once, before the loop, so it applies to the first and the second object
    // alike.
    Interaction().AddPickFilter(0x01 | 0x02 | 0x40);
    bool not_shown_yet = true;
    const std::string prompt = MessageText(2013);
    while (!Ending) {
        const std::size_t n = CadBasis.selected_geoms.size();
        bool first;
        // A selection made before the command is used in place of the first pick, but only until
        // the window has been shown. Otherwise the same two objects would be measured again in
        // every round with no chance to pick others.
        if ((n == 1 || n == 2) && not_shown_yet) {
            first = true;
        } else {
            if (n > 2)
                DrawSelections(3, true);
            else if (n != 0)
                Interaction().highlightToRestore = true;
            first = Interaction().PickObjects(prompt, 1);
        }
        if (!first) {
            if (TakeCancel())
                break;
            continue;
        }
        const std::size_t m = CadBasis.selected_geoms.size();
        // Two objects from the first step are enough. With one, the second is asked for, and the
        // selection must then hold exactly two; any other count fails.
        const bool two = m == 2 || (m == 1 && Interaction().PickObjects(MessageText(2014), 1) &&
                                    CadBasis.selected_geoms.size() == 2);
        if (!two) {
            if (TakeCancel())
                break;
            // The half-made pair is given up and the loop asks for a first object again.
            DrawSelections(3, true);
            continue;
        }
        double distance = 0, clearance = 0;
        if (!CadBasis.GetSelectedDistance(distance, clearance)) {
            ShowQueryError();
            break;
        }
        if (ShowDistanceWindow(*window))
            not_shown_yet = false;
        // The third field has neither label nor value here; this command fills two fields, where
        // the two point command fills three.
        window->SetValues(DistanceText(distance), DistanceText(clearance), "");
    }
    DrawSelections(3, true);
}

// The header of the document file ----------------------------------------------------------------

void TForm1::ViewHeaderInfoExecute(TObject*) {
    if (DocumentPath.empty()) {
        platform::user_services().message_box("読み込んでいるファイルはありません", ProductName,
                                              platform::MB_OK);
        return;
    }
    std::ifstream file(DocumentPath, std::ios::binary);
    std::string bytes(mware::TCadFileHeader::stored_size, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cut to the bytes really read, so Read does not see the zero padding as file content.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    mware::TCadFileHeader header;
    // A file that cannot be opened or is shorter than the header leaves the stream not good, and a
    // negative result from Read means the header was refused. Either way the command ends without
    // a window or message.
    if (!file.good() || header.Read(bytes) < 0)
        return;
    using H = mware::TCadFileHeader;
    Interaction().EraseCrossHair();
    TForm3 window;
    PrepareInformationWindow(window);
    window.AddLine("ファイルメジャーバージョン : " + std::to_string(header.major_version));
    window.AddLine("ファイルマイナーバージョン : " + std::to_string(header.minor_version));
    window.AddLine("CAD名 : " + H::text_of(header.cad_name));
    window.AddLine("登録年：" + H::text_of(header.year));
    window.AddLine("登録月：" + H::text_of(header.month));
    window.AddLine("登録日：" + H::text_of(header.day));
    window.AddLine("デザイン名：" + H::text_of(header.design_name));
    window.AddLine("デザイン番号：" + H::text_of(header.design_number));
    window.AddLine("デザイナー名：" + H::text_of(header.designer_name));
    window.AddLine("そのほかの情報\n    " + H::text_of(header.other_info));
    window.ShowModal();
}

// The current layer counted ----------------------------------------------------------------------

namespace {

// Figures per pen, in the order their pens first occur.
struct PenCounts {
    // Searched from the front at each Add, which keeps the order of first use. Pens 3, 1, 3 give
    // (3, 2), (1, 1), and Total returns 3.
    std::vector<std::pair<int, int>> counts; // pen index, figures
    void Add(int pen) {
        for (auto& entry : counts)
            if (entry.first == pen) {
                ++entry.second;
                return;
            }
        counts.emplace_back(pen, 1);
    }
    int Total() const {
        int total = 0;
        for (const auto& entry : counts)
            total += entry.second;
        return total;
    }
};

} // namespace

// Builds one line of the summary. The pen number is also the index into the aperture table; a pen
// of -1 or one past the table's end gets no size, as in "Tool No. : -1 ---> 4".
std::string TForm1::PenSummaryRow(int pen, int count, const std::vector<cutils::TAperture>& table,
                                  bool flashes) const {
    std::string row = "Tool No. : " + std::to_string(pen);
    const std::string unit = GetCurrentUnit();
    if (pen >= 0 && static_cast<std::size_t>(pen) < table.size()) {
        const cutils::TAperture& a = table[static_cast<std::size_t>(pen)];
        // size1 alone describes these two kinds, while rectangles and oblongs need size1 and
        // size2. For the remaining kinds the macro text is added for flashes and left out for
        // lines.
        if (a.kind == cutils::apCircle || a.kind == cutils::apPolygon) {
            row += " / Tool Size : " + DistanceText(a.size1) + " " + unit;
        } else if (a.kind == cutils::apRectangle || a.kind == cutils::apOblong) {
            row += " / Tool Size : " + DistanceText(a.size1) + " " + unit + " x " +
                   DistanceText(a.size2) + " " + unit;
        } else if (flashes) {
            row += " / Macro Aperture ";
        }
    }
    return row + " ---> " + std::to_string(count);
}

void TForm1::ViewLayerSummaryInfoExecute(TObject*) {
    PenCounts flashes, lines;
    int positive_loops = 0, negative_loops = 0, texts = 0;
    std::string board_name, layer_name;
    std::vector<cutils::TAperture> table;
    const auto found =
        mware::find_layer(CadBasis.main_model, currentBoardHandle, currentLayerHandle);
    // When the current board or layer is not found the window still opens, with empty names and
    // zero counts.
    if (found) {
        board_name = found.board->prop().name;
        layer_name = found.layer->prop().name;
        // The table is copied because the rows are written after this block, where found.board is
        // no longer used.
        table = found.board->prop().apertures;
        for (const auto& pattern : found.layer->patterns()) {
            if (!mware::is_live(pattern.prop()))
                continue;
            // -1 stands for a pattern without a pen. Such figures are still counted, under a row
            // of their own.
            const int pen = pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
            std::vector<cutils::TutilsPath> paths;
            mware::get_geoms(pattern.figure(), paths);
            // The counts are per path, not per pattern: a pattern that yields three line paths
            // adds 3 to its pen.
            for (const cutils::TutilsPath& path : paths) {
                switch (path.kind) {
                case 2:
                    flashes.Add(pen);
                    break;
                case 12:
                    ++positive_loops;
                    break;
                case 15:
                    ++negative_loops;
                    break;
                case 18:
                    ++texts;
                    break;
                // Every kind not named above counts as a line or arc, among them 5 and 17, which
                // the information window lists as polygon and circle. Loops and texts are counted
                // without regard to their pen.
                default:
                    lines.Add(pen);
                    break;
                }
            }
        }
    }
    Interaction().EraseCrossHair();
    TForm3 window;
    PrepareInformationWindow(window);
    const std::string title = CaptionText("ToolsListView", "使用工具一覧");
    window.setWindowTitle(QString::fromStdString(title));
    window.AddLine(title);
    window.AddLine("         ------------------------            ");
    window.AddLine("Board Name : " + board_name);
    window.AddLine("Layer Name : " + layer_name);
    window.AddLine("  ------------------------------------------ ");
    window.AddLine(" Type Flash summary");
    for (const auto& [pen, count] : flashes.counts)
        window.AddLine(PenSummaryRow(pen, count, table, true));
    window.AddLine("Total Flash Num ---> " + std::to_string(flashes.Total()));
    window.AddLine("");
    window.AddLine(" Type Line/Arc summary");
    for (const auto& [pen, count] : lines.counts)
        window.AddLine(PenSummaryRow(pen, count, table, false));
    window.AddLine("Total Line/Arc Num ---> " + std::to_string(lines.Total()));
    window.AddLine("");
    window.AddLine(" Type Closed Loop(positive) summary ---> " + std::to_string(positive_loops));
    window.AddLine(" Type Closed Loop(negative) summary ---> " + std::to_string(negative_loops));
    window.AddLine(" Type Text summary ---> " + std::to_string(texts));
    window.ShowModal();
}
