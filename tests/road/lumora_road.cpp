/*
 * Plays the user's part in the program under test: every step sends menu choices, clicks and typed
 * text through lumora_, then waits for something visible before reporting success. Steps chain
 * with &&, so the first one that fails ends the chain with false and leaves the windows as they
 * were. Loading comes first, because LoadBoard fills files_, and the contour and outline
 * conversions find their layers by those file names. Captions and layer types are picked once from
 * the language and used for menu paths and box choices. Results are read back from the layer tree,
 * the window title or a settings file.
 */
#include "lumora_road.h"

#include "road_machine.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <algorithm>

namespace road {

// Filled by position, so both lists must follow the field order of LumoraCaptions. Every field is
// a QString, so two swapped entries would still compile and only show up as a wrong menu path at
// run time.
LumoraCaptions LumoraCaptionsOf(const Language& language) {
    if (language.japanese)
        return {"ファイル(F)",
                "インポート",
                "ガーバー読み込み",
                "ドリルデータ読み込み",
                "読み込み(L)",
                "名前をつけて保存(A)",
                "変換",
                "全内外輪郭",
                "外形加工線作成",
                "自動穴",
                "条件(C)",
                "ドリル条件",
                "情報(M)",
                "加工順番プレビュー",
                "短いセグメントの検査",
                "切り替え(P)",
                "加工",
                "加工開始",
                "手操作",
                "加工機ラインの設定...",
                "ハッチング",
                "両面",
                "外形レイヤー"};
    return {"File",
            "Import",
            "Load Gerber",
            "Load drill data",
            "Load",
            "Save as",
            "Conversion",
            "Isolation contours",
            "Board outline routing",
            "Auto drill",
            "Conditions",
            "Drill conditions",
            "Information",
            "Machining-order preview",
            "Short-segment check",
            "Mode(P)",
            "Machining",
            "Start machining",
            "Manual operation",
            "Machine line settings...",
            "Hatching",
            "Both sides",
            "Outline layer"};
}

LumoraLayerTypes LumoraLayerTypesOf(const Language& language) {
    if (language.japanese)
        return {"部品面パターン", "半田面パターン", "基板外形"};
    return {"Copper top", "Copper bottom", "Board outline"};
}

// home is kept by reference and must outlive this object. A constructor has no result to return,
// so a road asks Program().Started() before its first step; when the program did not start, the
// wait for its window is skipped.
LumoraRoad::LumoraRoad(RoadHome& home, const Language& language)
    : home_(home), lumora_(home, {"lumora", {}, language}), captions_(LumoraCaptionsOf(language)),
      types_(LumoraLayerTypesOf(language)) {
    if (lumora_.Started())
        lumora_.WaitForWindow(kLumoraWindow);
}

// Fills board_ but leaves files_ alone: only LoadBoard stores the returned names there, and the
// contour and outline conversions depend on them.
testing_support::BoardFiles
LumoraRoad::WriteBoard(const testing_support::BoardFileOptions& options) {
    return testing_support::WriteTwoLayerBoard(home_.Work(), options, board_);
}

// The wait for the box to go matters because the next load ends with a box found by the same name,
// which an old one still open could answer for.
bool LumoraRoad::AcknowledgeLoading() {
    // Each load ends with a message that it finished.
    return lumora_.WaitForWindow(":QMessageBox") && lumora_.Click(":QMessageBox", Path("=OK")) &&
           lumora_.WaitWindowGone(":QMessageBox");
}

// The list is taken by value because it is the work list: each confirmed file is struck off, and
// an empty list succeeds at once. Entries are compared with the dialog's label as they stand, so
// they must be the whole paths, not the bare names given to the file dialog.
bool LumoraRoad::TakeFormatDialogs(std::vector<std::string> files) {
    // A format dialog comes for each file, naming it; its format is the file's own. The file
    // dialog hands the files over in an order of its own.
    while (!files.empty()) {
        auto pending = files.end();
        const auto shown = [&] { return lumora_.TextOf("Form4", Path("Label11")).toStdString(); };
        // The first wait sets pending as a side effect. The || stops on failure, so *pending is
        // read only once it points at a real entry. The second wait holds until the label changes,
        // which keeps the next turn from starting on the dialog just confirmed.
        if (!lumora_.WaitFor(
                [&] {
                    pending = std::find(files.begin(), files.end(), shown());
                    return pending != files.end();
                },
                "a format dialog shows one of the files chosen") ||
            !lumora_.Click("Form4", Path("Button3")) ||
            !lumora_.WaitFor([&] { return shown() != *pending; },
                             "the format dialog of " + *pending + " is done"))
            return false;
        // Erasing invalidates iterators into the vector, which is why pending is looked up afresh
        // on each turn.
        files.erase(pending);
    }
    return true;
}

// The progress window is checked twice because it may not have opened yet at the first look; once
// the program is idle, the second look catches one that came up in between.
bool LumoraRoad::WaitForCommandEnd() {
    const QString progress = "Form12";
    return lumora_.WaitWindowGone(progress) && lumora_.Idle() && lumora_.WaitWindowGone(progress);
}

bool LumoraRoad::LoadGerbers(const std::vector<std::string>& files) {
    std::vector<std::string> names;
    // The file dialog gets the folder separately, so only the part after the last slash is passed:
    // "work/top.gbr" gives "top.gbr". Without a slash, rfind returns npos, adding 1 wraps to 0 and
    // the whole string is kept.
    for (const std::string& file : files)
        names.push_back(file.substr(file.rfind('/') + 1));
    if (!lumora_.Menu(kLumoraWindow, {captions_.file, captions_.import, captions_.load_gerber}) ||
        !lumora_.ChooseFiles(home_.Work(), names))
        return false;
    return TakeFormatDialogs(files) && AcknowledgeLoading();
}

bool LumoraRoad::LoadDrill(const std::string& file) {
    return lumora_.Menu(kLumoraWindow, {captions_.file, captions_.import, captions_.load_drill}) &&
           lumora_.ChooseFiles(home_.Work(), {file.substr(file.rfind('/') + 1)}) &&
           TakeFormatDialogs({file}) && AcknowledgeLoading();
}

bool LumoraRoad::LoadBoard(const testing_support::BoardFileOptions& options) {
    // Stored before loading, since the conversions later look up their layers through files_.
    files_ = WriteBoard(options);
    return LoadGerbers({files_.top_copper, files_.bottom_copper, files_.outline}) &&
           LoadDrill(files_.drill);
}

QString LumoraRoad::LayerName(const std::string& file) {
    return QString::fromStdString(file.substr(file.rfind('/') + 1));
}

// Needs the layers of LoadBoard. Both types and the number of passes are set before Button1 closes
// the dialog. A question about gaps may still be open on return, so a caller going on to other
// steps must deal with it.
bool LumoraRoad::ConvertIsolationContours(int passes) {
    const QString dialog = "Form9";
    return lumora_.Menu(kLumoraWindow, {captions_.conversion, captions_.isolation}) &&
           lumora_.WaitForWindow(dialog) &&
           ChooseTypeBeside(dialog, LayerName(files_.top_copper), types_.copper_top) &&
           ChooseTypeBeside(dialog, LayerName(files_.bottom_copper), types_.copper_bottom) &&
           lumora_.Type(dialog, Path("Edit1"), QString::number(passes)) &&
           lumora_.Click(dialog, Path("Button1")) && lumora_.WaitWindowGone(dialog) &&
           WaitForCommandEnd();
}

// The question is answered before the tree is read. LayerCount gives -1 for a missing layer and 0
// for an empty one, so asking for more than 0 rules out both.
bool LumoraRoad::MakeIsolationContours(int passes) {
    return ConvertIsolationContours(passes) && DeclineShowingUnenteredGaps() &&
           lumora_.WaitFor(
               [&] { return LayerCount("Mill_Top") > 0 && LayerCount("Mill_Bottom") > 0; },
               "the tree shows the contours of both sides");
}

// This looks once and does not wait, so it belongs after WaitForCommandEnd, when the question is
// either up or not coming. No question counts as success.
bool LumoraRoad::DeclineShowingUnenteredGaps() {
    // A board with gaps narrower than the tool ends the contours with their count and the
    // question whether to show them; Esc answers No.
    if (!lumora_.WindowShown(":QMessageBox"))
        return true;
    return lumora_.Keys(":QMessageBox", {}, "Escape") && lumora_.WaitWindowGone(":QMessageBox") &&
           WaitForCommandEnd();
}

bool LumoraRoad::MakeOutlineRouting() {
    const QString dialog = "Form9";
    return lumora_.Menu(kLumoraWindow, {captions_.conversion, captions_.outline}) &&
           lumora_.WaitForWindow(dialog) &&
           ChooseTypeBeside(dialog, LayerName(files_.outline), types_.board_outline) &&
           lumora_.Check(dialog, Path("CheckBox4")) && lumora_.Click(dialog, Path("Button1")) &&
           lumora_.WaitWindowGone(dialog) && WaitForCommandEnd();
}

bool LumoraRoad::MakeDrillHoles() {
    // The drill board knows the conditions' drills from the start: no condition dialog first.
    // The drill layer chosen as the drill source in the dialog's table.
    return lumora_.Menu(kLumoraWindow, {captions_.conversion, captions_.auto_drill}) &&
           lumora_.WaitForWindow("@modal") &&
           lumora_.Do({{"cmd", "check"},
                       {"window", "@modal"},
                       {"path", Path(":QTableWidget")},
                       {"item", "drill layer"},
                       {"column", 1}}) &&
           lumora_.Idle() && lumora_.Click("@modal", Path(":QPushButton=OK")) &&
           WaitForCommandEnd();
}

// All three check boxes are set explicitly, two of them to off, so the result does not depend on
// what the dialog had ticked when it opened.
bool LumoraRoad::MakeHatching() {
    const QString dialog = "Form21";
    return lumora_.Menu(kLumoraWindow, {captions_.conversion, captions_.hatching}) &&
           lumora_.WaitForWindow(dialog) && lumora_.Type(dialog, Path("LabeledEdit1"), "0") &&
           lumora_.Check(dialog, Path("CheckBox1")) &&
           lumora_.Check(dialog, Path("CheckBox2"), false) &&
           lumora_.Check(dialog, Path("CheckBox3"), false) &&
           lumora_.Choose(dialog, Path("ComboBox1"), {captions_.hatch_both_sides}) &&
           lumora_.Choose(dialog, Path("ComboBox2"), {captions_.hatch_inside_outline}) &&
           lumora_.Click(dialog, Path("Button4")) && lumora_.WaitWindowGone(dialog) &&
           WaitForCommandEnd();
}

// The closing bracket is part of the comparison: "CAM Mosaic" would not be taken for a title
// starting "Lumora(CAM Mosaic2)". Text after the bracket is ignored.
bool LumoraRoad::ChooseMode(const QString& caption) {
    return lumora_.Menu(kLumoraWindow, {captions_.mode, caption}) &&
           lumora_.WaitFor(
               [&] {
                   return lumora_.TextOf(kLumoraWindow, {}).startsWith("Lumora(" + caption + ")");
               },
               "the window names the mode " + caption.toStdString());
}

bool LumoraRoad::NameLinePort(const std::string& line_folder, const std::string& port) {
    // The program writes the file once its dialog has closed.
    const std::string file = line_folder + "/PCNATIV.SYS";
    return lumora_.Menu(kLumoraWindow, {captions_.machining, captions_.line_settings}) &&
           lumora_.WaitForWindow(kLineSettingsWindow) &&
           lumora_.Type(kLineSettingsWindow, Path("PortBox"), QString::fromStdString(port)) &&
           lumora_.Click(kLineSettingsWindow, Path("Button1")) &&
           lumora_.WaitWindowGone(kLineSettingsWindow) &&
           lumora_.WaitFor([&] { return IniValue(file, "Link", "Port") == port; },
                           "the line's settings name the port " + port);
}

bool LumoraRoad::ChooseLayer(const QString& layer) {
    // The tool bar's layer box lists every layer by its name (the CAM modes fold the tree away).
    const QJsonArray box = Path("ComboBox4");
    return lumora_.Choose(kLumoraWindow, box, {layer}) && lumora_.Idle() &&
           lumora_.WaitFor([&] { return lumora_.TextOf(kLumoraWindow, box) == layer; },
                           "the layer box shows " + layer.toStdString());
}

// The program answers with the texts of the whole window, and the entries of TreeView1 are kept in
// the order received. An answer without "texts" gives an empty list.
QStringList LumoraRoad::LayerTree() {
    QStringList items;
    for (const QJsonValue& entry :
         lumora_.Ask({{"cmd", "texts"}, {"window", kLumoraWindow}}).value("texts").toArray())
        if (entry.toObject().value("name").toString() == "TreeView1")
            items << entry.toObject().value("text").toString();
    return items;
}

std::vector<int> LumoraRoad::LayerCounts(const QString& name) {
    // Each tree item reads "name(count)".
    std::vector<int> counts;
    // The bracket after the name keeps longer names out. For "Mill_Top(12)" the name has 8
    // characters and the item 12, so mid(9, 2) yields "12".
    for (const QString& item : LayerTree())
        if (item.startsWith(name + "(") && item.endsWith(")"))
            counts.push_back(item.mid(name.size() + 1, item.size() - name.size() - 2).toInt());
    return counts;
}

int LumoraRoad::LayerCount(const QString& name) {
    const std::vector<int> counts = LayerCounts(name);
    return counts.empty() ? -1 : counts.back();
}

// Cut at the last bracket, since a file name may hold brackets itself: "top(1).gbr(40)" becomes
// "top(1).gbr".
QStringList LumoraRoad::LayerTreeNames() {
    QStringList names;
    for (const QString& item : LayerTree())
        names << item.left(item.lastIndexOf('('));
    return names;
}

// The boxes are matched to the label by position on screen, not by index, so the order in which
// the dialog created them does not matter. Failures are also recorded in the test with a dump of
// the windows.
bool LumoraRoad::ChooseTypeBeside(const QString& dialog, const QString& label,
                                  const QString& type) {
    // The rows of the layer settings: a layer's name, then the box of its type on the same line.
    const std::optional<QJsonObject> name = lumora_.Find(
        dialog, QJsonArray{"GroupBox1", QJsonObject{{"class", "QLabel"}, {"text", label}}});
    if (!name) {
        ADD_FAILURE() << "no layer \"" << label.toStdString() << "\" in " << dialog.toStdString()
                      << "\n"
                      << lumora_.Dump();
        return false;
    }
    const QJsonArray at = name->value("geometry").toArray();
    // Entries 1 and 3 serve as top and height. A label at 40 with height 17 has its middle at 40 +
    // 8 = 48, which falls inside a box spanning 36 to 60.
    const int middle = at[1].toInt() + at[3].toInt() / 2;
    // No upper limit is needed: the loop ends at the first index for which no box is found.
    for (int index = 0;; ++index) {
        const QJsonArray path{"GroupBox1", QJsonObject{{"class", "QComboBox"}, {"index", index}}};
        const std::optional<QJsonObject> box = lumora_.Find(dialog, path);
        if (!box)
            break;
        const QJsonArray bounds = box->value("geometry").toArray();
        if (bounds[1].toInt() <= middle && middle <= bounds[1].toInt() + bounds[3].toInt())
            return lumora_.Choose(dialog, path, {type});
    }
    ADD_FAILURE() << "no type box beside \"" << label.toStdString() << "\"\n" << lumora_.Dump();
    return false;
}

} // namespace road
