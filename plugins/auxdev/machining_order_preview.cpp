#include "plugins/auxdev/machining_order_preview.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>

#include "platform/interface_language.h"
#include "platform/sysutils.h"
#include "plugins/auxdev/commands.h"

namespace {

constexpr int kComponentSideLayer = 6;
constexpr int kSolderSideLayer = 7;
constexpr int kMachiningBoard = 1;
constexpr int kMarkColour = 255; // red

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string Point(const char* format, double x, double y) {
    return "( " + Formatted(format, x) + ", " + Formatted(format, y) + " )";
}

// The dialog's texts in both languages; the shown one follows the user's language.
const platform::UiText kTitle{"Machining-order preview", "加工順番プレビュー"};
const platform::UiText kToolCount{"Tools: ", "工具総数："};
const platform::UiText kToolNumber{"Tool number", "工具番号"};
const platform::UiText kToolDiameter{"Tool diameter", "工具径"};
const platform::UiText kWorkKind{"Kind of work", "処理タイプ"};
const platform::UiText kPatternHandle{"Pattern handle:", "パターン番号："};
const platform::UiText kSegmentIndex{"Segment index:", "セグメント番号："};
const platform::UiText kSegmentType{"Segment type:", "セグメントタイプ："};
const platform::UiText kOperation{"Operation", "操作"};
const platform::UiText kComponentSide{"Top side", "加工部品面"};
const platform::UiText kSolderSide{"Bottom side", "加工半田面"};
const platform::UiText kClose{"Close", "閉じる"};
const platform::UiText kHatching{"Hatching", "ハッチング"};
const platform::UiText kContour{"Contour", "輪郭"};
const platform::UiText kSegmentTypes[] = {
    {"Flash/Drill", "フラッシュ／穴"}, {"Line", "直線"}, {"Arc/Circle", "円弧／円"}};

QString Shown(const platform::UiText& text) {
    return QString::fromUtf8(text.shown());
}

QString SegmentTypeName(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kSegmentTypes))
               ? Shown(kSegmentTypes[type])
               : QString();
}

QLineEdit* ReadOnlyField(QWidget* parent, const char* name, int top) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setGeometry(110, top, 110, 20);
    return edit;
}

QLabel* FieldLabel(QWidget* parent, const char* name, const platform::UiText& text, int top) {
    auto* label = new QLabel(Shown(text), parent);
    label->setObjectName(name);
    label->setGeometry(8, top + 2, 100, 16);
    return label;
}

} // namespace

TForm10::TForm10(QWidget* owner) : QDialog(owner) {
    setObjectName("Form10");
    setWindowTitle(Shown(kTitle));
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    // Wide enough for a line segment's two points in four decimals.
    setFixedSize(300, 310);
    BuildForm();
}

void TForm10::BuildForm() {
    GroupBox2 = new QGroupBox(Shown(kToolCount), this);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setGeometry(4, 4, 292, 196);
    Label6 = FieldLabel(GroupBox2, "Label6", kToolNumber, 18);
    Edit3 = ReadOnlyField(GroupBox2, "Edit3", 18);
    Label7 = FieldLabel(GroupBox2, "Label7", kToolDiameter, 40);
    Edit5 = ReadOnlyField(GroupBox2, "Edit5", 40);
    Label8 = FieldLabel(GroupBox2, "Label8", kWorkKind, 62);
    Edit6 = ReadOnlyField(GroupBox2, "Edit6", 62);
    Label1 = FieldLabel(GroupBox2, "Label1", kPatternHandle, 84);
    Edit1 = ReadOnlyField(GroupBox2, "Edit1", 84);
    Label2 = FieldLabel(GroupBox2, "Label2", kSegmentIndex, 106);
    Edit2 = ReadOnlyField(GroupBox2, "Edit2", 106);
    Label4 = FieldLabel(GroupBox2, "Label4", kSegmentType, 128);
    Edit4 = ReadOnlyField(GroupBox2, "Edit4", 128);
    Label3 = new QLabel(GroupBox2);
    Label3->setObjectName("Label3");
    Label3->setGeometry(8, 152, 278, 16);
    Label5 = new QLabel(GroupBox2);
    Label5->setObjectName("Label5");
    Label5->setGeometry(8, 172, 278, 16);

    GroupBox1 = new QGroupBox(Shown(kOperation), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(4, 204, 292, 74);
    RadioButton1 = new QRadioButton(Shown(kComponentSide), GroupBox1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setGeometry(8, 16, 100, 18);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(Shown(kSolderSide), GroupBox1);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setGeometry(116, 16, 100, 18);
    // Both buttons run the same handler once per change of the checked one.
    for (QRadioButton* radio : {RadioButton1, RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton1Click();
        });

    ToolBar1 = new QWidget(GroupBox1);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setGeometry(8, 40, 7 * 26, 26);
    ToolButton6 = AddToolButton("ToolButton6", {"Next tool", "次の工具径"}, QStyle::SP_MediaSkipForward);
    ToolButton1 = AddToolButton("ToolButton1", {"To the next element", "次の要素の先頭へ"}, QStyle::SP_MediaSeekForward);
    ToolButton2 = AddToolButton("ToolButton2", {"Next segment", "次のセグメント"}, QStyle::SP_ArrowRight);
    ToolButton3 = AddToolButton("ToolButton3", {"Pause", "一時停止"}, QStyle::SP_MediaPause);
    ToolButton4 = AddToolButton("ToolButton4", {"Previous segment", "前のセグメントへ"}, QStyle::SP_ArrowLeft);
    ToolButton5 = AddToolButton("ToolButton5", {"To the start of the element", "前の要素の先頭へ"}, QStyle::SP_MediaSeekBackward);
    ToolButton7 = AddToolButton("ToolButton7", {"Previous tool", "一つ前の工具径"}, QStyle::SP_MediaSkipBackward);
    connect(ToolButton6, &QToolButton::clicked, this, [this] { ToolButton6Click(); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(); });
    connect(ToolButton5, &QToolButton::clicked, this, [this] { ToolButton5Click(); });
    connect(ToolButton7, &QToolButton::clicked, this, [this] { ToolButton7Click(); });

    Button1 = new QPushButton(Shown(kClose), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(216, 284, 80, 22);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

QToolButton* TForm10::AddToolButton(const char* name, const platform::UiText& hint, int glyph) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setToolTip(Shown(hint));
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(glyph)));
    button->setGeometry(static_cast<int>(ToolBar1->children().size() - 1) * 26, 0, 24, 24);
    button->setEnabled(false);
    return button;
}

void TForm10::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm10::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TForm10::FormShow() {
    GetTooTableByBoardType(kMachiningBoard, tool_table_);
    OpenPreview();
}

void TForm10::FormClose() {
    core_close_db();
}

void TForm10::RadioButton1Click() {
    core_close_db();
    OpenPreview();
}

void TForm10::Button1Click() {
    close();
}

int TForm10::ObjectOf(int e) const {
    return tools_[static_cast<std::size_t>(t_)].paths[static_cast<std::size_t>(e)].object_index;
}

int TForm10::SegmentsOf(int e) const {
    return tools_[static_cast<std::size_t>(t_)].paths[static_cast<std::size_t>(e)].elements;
}

int TForm10::ElementsOf(int t) const {
    return static_cast<int>(tools_[static_cast<std::size_t>(t)].paths.size());
}

void TForm10::GoToEnd() {
    ToolButton6->setEnabled(false);
    ToolButton1->setEnabled(false);
    ToolButton2->setEnabled(false);
    t_ = Tools();
    e_ = 0;
    s_ = 0;
}

void TForm10::OpenPreview() {
    for (QToolButton* button : {ToolButton1, ToolButton2, ToolButton4, ToolButton5})
        button->setEnabled(false);
    const bool solder_side = RadioButton2->isChecked();
    const int layer_type = RadioButton1->isChecked() ? kComponentSideLayer : kSolderSideLayer;
    board_ = 0;
    layer_ = 0;
    GetHandleInfoByLayerType(layer_type, board_, layer_);
    tools_.clear();
    if (board_ != 0 && layer_ != 0)
        core_open_db(board_, layer_, solder_side, tools_);
    // Tools without paths cannot be stepped through.
    tools_.erase(std::remove_if(tools_.begin(), tools_.end(),
                                [](const mware::TToolPInfo& tool) { return tool.paths.empty(); }),
                 tools_.end());
    if (tools_.empty()) {
        ToolButton6->setEnabled(false);
        ToolButton7->setEnabled(false);
        return;
    }
    GroupBox2->setTitle(Shown(kToolCount) + QString::number(Tools()));
    t_ = e_ = s_ = 0;
    if (Tools() != 1)
        ToolButton6->setEnabled(true);
    int object = ObjectOf(0);
    core_start_draw(board_, layer_, object, 0);
    for (QToolButton* button : {ToolButton1, ToolButton2, ToolButton4})
        button->setEnabled(true);
    MarkSegment(0, 0);
    UpdateForwardButtons();
    s_ = 1;
}

int TForm10::ReadSegment(int e, int s) {
    segment_paths_.clear();
    int object = ObjectOf(e);
    return core_get_element(board_, layer_, object, static_cast<unsigned>(s), segment_paths_);
}

void TForm10::MarkSegment(int e, int s) {
    const int type = ReadSegment(e, s);
    int object = ObjectOf(e);
    core_set_draw_element(board_, layer_, object, static_cast<unsigned>(s), kMarkColour);
    Edit1->setText(QString::number(object));
    Edit2->setText(QString::number(s));
    if (type != -1) {
        Edit4->setText(SegmentTypeName(type));
        ShowSegmentData(type);
    }
}

void TForm10::UnmarkSegment(int e, int s) {
    const int type = ReadSegment(e, s);
    int object = ObjectOf(e);
    core_unset_draw_element(board_, layer_, object, static_cast<unsigned>(s));
    if (type != -1) {
        Edit4->setText(SegmentTypeName(type));
        ShowSegmentData(type);
    }
}

void TForm10::ShowSegmentData(int type) {
    const mware::TToolPInfo& tool = tools_[static_cast<std::size_t>(t_)];
    Edit3->setText(QString::number(tool.tool));
    // A path without aperture (-1) or beyond the table has no diameter to show.
    const bool in_table = tool.tool >= 0 && tool.tool < static_cast<int>(tool_table_.size());
    Edit5->setText(in_table ? Text(FloatToStr(tool_table_[static_cast<std::size_t>(tool.tool)]))
                            : QString());
    Edit6->setText(Shown(tool.kind < 0 ? kHatching : kContour));
    Label3->clear();
    Label5->clear();
    if (segment_paths_.empty() || segment_paths_[0].vertices.empty())
        return;
    const std::vector<cutils::TutilsVertex>& vertices = segment_paths_[0].vertices;
    const cutils::TutilsVertex& a = vertices[0];
    // Lengths in display units: the ratio is display units per millimetre.
    const double k = UnitRatio;
    if (type == 0) {
        Label3->setText(Text(Point("%1.3f", a.x * k, a.y * k)));
    } else if (type == 1 && vertices.size() >= 2) {
        const cutils::TutilsVertex& b = vertices[1];
        Label3->setText(
            Text(Point("%1.4f", a.x * k, a.y * k) + " -> " + Point("%1.4f", b.x * k, b.y * k)));
    } else if (type == 2) {
        Label3->setText(Text(Point("%1.3f", a.x * k, a.y * k) + "/ " +
                             Formatted("%1.3f", a.radius * k) + " / " +
                             Formatted("%1.3f", a.start_angle) + " / " +
                             Formatted("%1.3f", a.end_angle)));
        double xs = a.x, ys = a.y, xe = a.x, ye = a.y;
        if (a.arc) {
            xs = a.x + a.radius * std::cos(a.start_angle);
            ys = a.y + a.radius * std::sin(a.start_angle);
            xe = a.x + a.radius * std::cos(a.end_angle);
            ye = a.y + a.radius * std::sin(a.end_angle);
        }
        Label5->setText(Text(Point("%1.4f", xs * k, ys * k) + " -> " +
                             Point("%1.4f", xe * k, ye * k)));
    }
}

void TForm10::UpdateForwardButtons() {
    if (AtEnd())
        return;
    const bool last_tool = t_ == Tools() - 1;
    const bool last_element = last_tool && e_ == ElementsOf(t_) - 1;
    if (last_tool)
        ToolButton6->setEnabled(false);
    if (last_element)
        ToolButton1->setEnabled(false);
    if (last_element && s_ == SegmentsOf(e_) - 1)
        ToolButton2->setEnabled(false);
}

void TForm10::ToolButton2Click() {
    if (AtEnd())
        return;
    bool tool_changed = false;
    if (s_ >= SegmentsOf(e_)) {
        if (++e_ >= ElementsOf(t_)) {
            ++t_;
            tool_changed = true;
            if (AtEnd()) {
                GoToEnd();
                return;
            }
            e_ = 0;
        }
        s_ = 0;
    }
    UpdateForwardButtons();
    if (tool_changed) {
        core_end_draw();
        int object = ObjectOf(e_);
        core_start_draw(board_, layer_, object, static_cast<unsigned>(s_));
    }
    MarkSegment(e_, s_);
    ++s_;
    if (t_ > 0)
        ToolButton7->setEnabled(true);
    if (s_ > 0)
        ToolButton4->setEnabled(true);
    if (e_ > 0)
        ToolButton5->setEnabled(true);
}

void TForm10::ToolButton1Click() {
    if (AtEnd())
        return;
    for (int s = s_; s < SegmentsOf(e_); ++s)
        MarkSegment(e_, s);
    ++e_;
    if (e_ < ElementsOf(t_)) {
        s_ = 0;
        MarkSegment(e_, 0);
    } else if (++t_ < Tools()) {
        e_ = 0;
        s_ = 0;
        MarkSegment(0, 0);
    } else {
        GoToEnd();
    }
    UpdateForwardButtons();
    if (!AtEnd())
        ++s_;
    ToolButton4->setEnabled(true);
    if (e_ > 0)
        ToolButton5->setEnabled(true);
}

void TForm10::ToolButton6Click() {
    if (AtEnd())
        return;
    for (int e = e_; e < ElementsOf(t_); ++e)
        for (int s = e == e_ ? s_ : 0; s < SegmentsOf(e); ++s)
            MarkSegment(e, s);
    ++t_;
    e_ = 0;
    if (t_ < Tools()) {
        s_ = 0;
        MarkSegment(0, 0);
    } else {
        GoToEnd();
    }
    UpdateForwardButtons();
    if (!AtEnd())
        s_ = 1;
    for (QToolButton* button : {ToolButton4, ToolButton5, ToolButton7})
        button->setEnabled(true);
}

void TForm10::UpdateBackwardButtons() {
    ToolButton6->setEnabled(true);
    if (s_ < SegmentsOf(e_))
        ToolButton2->setEnabled(true);
    ToolButton1->setEnabled(true);
    if (t_ == 0) {
        ToolButton7->setEnabled(false);
        if (e_ == 0 && s_ == 0) {
            ToolButton4->setEnabled(false);
            ToolButton5->setEnabled(false);
        }
        if (e_ == 0)
            ToolButton5->setEnabled(false);
    }
}

void TForm10::ToolButton4Click() {
    if (tools_.empty() || (t_ == 0 && e_ == 0 && s_ == 0))
        return; // the first segment is not marked: nothing lies before it
    if (--s_ < 0) {
        if (--e_ < 0) {
            --t_;
            e_ = ElementsOf(t_) - 1;
        }
        s_ = SegmentsOf(e_) - 1;
    }
    UnmarkSegment(e_, s_);
    UpdateBackwardButtons();
}

void TForm10::ToolButton5Click() {
    if (tools_.empty() || (t_ == 0 && e_ == 0))
        return; // no element lies before the first one
    if (!AtEnd())
        for (int s = s_ - 1; s >= 0; --s)
            UnmarkSegment(e_, s);
    if (--e_ < 0) {
        --t_;
        e_ = ElementsOf(t_) - 1;
    }
    s_ = SegmentsOf(e_) - 1;
    UnmarkSegment(e_, s_);
    UpdateBackwardButtons();
}

void TForm10::ToolButton7Click() {}

namespace auxdev {

void MachiningOrderPreviewCommand() {
    auto dialog = std::make_unique<TForm10>(nullptr);
    Form10 = dialog.get();
    dialog->move(DialogLeft(), DialogTop());
    dialog->UnitRatio = GetUnitRatio();
    dialog->exec();
    Form10 = nullptr;
}

} // namespace auxdev
