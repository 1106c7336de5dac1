/*
 * Fills eleven rows of label and field from one picked element, or the first row alone from an
 * angle. ShowElement puts back the base captions kept in captions_, writes the rows that do not
 * depend on the path, then branches on the kind of the first path; ShowArc and ShowText fill the
 * rows for arcs and texts. The branches share the same widgets, so they change captions, hide rows
 * and resize the window, and a later fill has to set again what an earlier one changed.
 */
#include "app/element_measuring_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "Usrvcl/dialog_controls.h"
#include "Utils/utils_math.h"
#include "app/number_text.h"
#include "platform/sysutils.h"

#include <cstdio>

TForm20* Form20 = nullptr;

namespace {

// Path kinds of the exchange paths.
constexpr int kFlash = 2;
constexpr int kPolyline = 4;
constexpr int kClosedPolyline = 5;
constexpr int kFilled = 12;
constexpr int kFilledOther = 15;
constexpr int kCircle = 17;
constexpr int kText = 18;

// Entry i is the caption of row i + 1, so the order must follow the rows that ShowElement fills:
// entry 4 belongs to row 5, the aperture number. One entry too few would leave a null pointer that
// the constructor passes on.
const char* const kBuiltInCaptions[TForm20::kRows] = {
    "レイヤー：", "レイヤー：", "データ区分：", "要素区分：", "ツールＮｏ：", "線幅：",
    "中心点：",   "半径：",     "始角：",       "終角：",     "方向："};

} // namespace

// VariableList1 starts with built-in key=text pairs, so these texts exist before LoadCaptions
// runs. The widgets are children of the dialog and Qt deletes them with it; the arrays own
// nothing.
TForm20::TForm20(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), VariableList1{
                                                                 "label_LineWidth=線幅：",
                                                                 "label_StartPoint=始点：",
                                                                 "label_EndPoint=終点：",
                                                                 "label_RandDia=ランド径：",
                                                                 "label_RandDia2=ランド径２：",
                                                                 "label_Angle=角度：",
                                                                 "label_Location=座標：",
                                                                 "label_HoleDia=穴径：",
                                                                 "Element_Name1=円・円弧要素",
                                                                 "Element_Name2=線分要素",
                                                                 "Element_Name3=点要素",
                                                                 "Element_Name4=シンボル",
                                                                 "Element_CCW=反時計回り",
                                                                 "Element_CW=時計回り",
                                                                 "Element_Aperture=アパーチャー",
                                                                 "FormTitleProp=計測 <要素>",
                                                                 "FormTitleAngle=計測 <２線分角度>",
                                                                 "Label_Label1=レイヤー：",
                                                                 "Element_Name5=ベタ"} {
    setObjectName("Form20");
    setWindowTitle("Form20");
    resize(285, 261);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < kRows; ++i) {
        const QString n = QString::number(i + 1);
        Labels[static_cast<std::size_t>(i)] =
            Usrvcl::named(new QLabel(Usrvcl::utf8(kBuiltInCaptions[i]), this), "Label" + n);
        auto* edit = Usrvcl::named(new QLineEdit(this), "Edit" + n);
        edit->setReadOnly(true);
        edit->setStyleSheet("QLineEdit { background: palette(button); }");
        Edits[static_cast<std::size_t>(i)] = edit;
        grid->addWidget(Labels[static_cast<std::size_t>(i)], i, 0);
        grid->addWidget(edit, i, 1);
        captions_[static_cast<std::size_t>(i)] = Usrvcl::utf8(kBuiltInCaptions[i]);
    }
}

// The constructor does not set Form20, so the pointer may belong to another window; it is cleared
// only when it points to this one and would otherwise dangle.
TForm20::~TForm20() {
    if (Form20 == this)
        Form20 = nullptr;
}

void TForm20::showEvent(QShowEvent* event) {
    FShowing = true;
    QDialog::showEvent(event);
}

void TForm20::closeEvent(QCloseEvent* event) {
    FShowing = false;
    QDialog::closeEvent(event);
}

void TForm20::hideEvent(QHideEvent* event) {
    FShowing = false;
    QDialog::hideEvent(event);
}

// FUnitRatio is the number of stored units in one display unit and must not be zero: with 25.4, a
// stored 50.8 is written as 2.
std::string TForm20::Length(double value) const {
    return FixedText(value / FUnitRatio, FDecimals);
}

std::string TForm20::Angle(double radians) const {
    return FixedText(cutils::calc_degree360(radians), FDecimals);
}

std::string TForm20::Point(double x, double y) const {
    return " (" + Length(x) + ", " + Length(y) + ")";
}

// n runs from 1 to kRows; Label and Edit subtract 1 and do not check it.
void TForm20::SetRowShown(int n, bool shown) {
    Label(n)->setVisible(shown);
    Edit(n)->setVisible(shown);
}

// The x and y of an arc vertex are its centre, not a point on the curve. The caller works out the
// direction because the kinds of path treat equal angles differently.
void TForm20::ShowArc(const cutils::TutilsVertex& arc, bool clockwise) {
    Edit(4)->setText(QString::fromStdString(VariableList1.Text("Element_Name1")));
    Edit(7)->setText(QString::fromStdString(Point(arc.x, arc.y)));
    Edit(8)->setText(QString::fromStdString(Length(arc.radius)));
    Edit(9)->setText(QString::fromStdString(Angle(arc.start_angle)));
    Edit(10)->setText(QString::fromStdString(Angle(arc.end_angle)));
    Edit(11)->setText(
        QString::fromStdString(VariableList1.Text(clockwise ? "Element_CW" : "Element_CCW")));
    // A line or text shown before may have hidden row 9, and a flash row 10.
    SetRowShown(9, true);
    SetRowShown(10, true);
    resize(width(), 292);
}

// The vertices are slots, not points of an outline: the first is the position, the second holds
// the height in x and the width in y, the third the angle in x. Only the first must exist, which
// ShowElement has checked.
void TForm20::ShowText(const mware::TDBInformation& record) {
    const std::vector<cutils::TutilsVertex>& v = record.paths.front().vertices;
    const auto text = [this](const char* key) {
        return QString::fromStdString(VariableList1.Text(key));
    };
    SetRowShown(9, false);
    // The captions move up one row and the order matters: changing label 4 first would give row 3
    // the caption of row 5.
    Label(3)->setText(Label(4)->text());
    Edit(3)->setText(text("Element_Name6"));
    Label(4)->setText(Label(5)->text());
    Edit(4)->setText(QString::number(record.aperture.number));
    Label(5)->setText(text("label_Location"));
    Edit(5)->setText(QString::fromStdString(Point(v[0].x, v[0].y)));
    if (v.size() > 1) {
        Label(6)->setText(text("label_Height"));
        Edit(6)->setText(QString::fromStdString(Length(v[1].x)));
        Label(7)->setText(text("label_Width"));
        Edit(7)->setText(QString::fromStdString(Length(v[1].y)));
    }
    if (v.size() > 2) {
        Label(8)->setText(text("label_Angle"));
        // This angle is written as stored, without the conversion from radians that Angle makes.
        Edit(8)->setText(QString::fromStdString(FixedText(v[2].x, FDecimals)));
    }
    resize(width(), 227);
}

void TForm20::ShowElement(const std::vector<mware::TDBInformation>& records) {
    if (records.empty())
        return;
    const mware::TDBInformation& record = records.front();
    // Every fill starts from the captions of the language, so a flash or a text shown before
    // leaves no captions of its own behind.
    for (int n = 1; n <= kRows; ++n) {
        Edit(n)->clear();
        Label(n)->setText(captions_[static_cast<std::size_t>(n - 1)]);
    }
    Edit(1)->setText(QString::fromStdString(record.board_name));
    Edit(2)->setText(QString::fromStdString(record.layer_name));
    // The code below reads the first path and its first vertex unchecked, so a record without them
    // gets no further than its board and layer names.
    if (record.paths.empty() || record.paths.front().vertices.empty())
        return;
    const auto text = [this](const char* key) {
        return QString::fromStdString(VariableList1.Text(key));
    };
    setWindowTitle(text("FormTitleProp"));
    Label(1)->setText(text("Label_Label1"));
    SetRowShown(2, true);
    const cutils::TAperture& aperture = record.aperture;
    Edit(3)->setText(text("Element_Aperture") + QString::fromStdString(aperture.KindName()));
    if (aperture.kind != cutils::apNone)
        Edit(5)->setText(QString::number(aperture.number));
    // The sizes go to rows 6 and 7 before the path is looked at. The arc and line branches then
    // overwrite row 7 with the centre or start point; a flash keeps both sizes and changes only
    // their captions.
    if (aperture.kind == cutils::apCircle) {
        Edit(6)->setText(QString::fromStdString(Length(aperture.size1)));
    } else if (aperture.kind == cutils::apRectangle || aperture.kind == cutils::apOblong) {
        Edit(6)->setText(QString::fromStdString(Length(aperture.size1)));
        Edit(7)->setText(QString::fromStdString(Length(aperture.size2)));
    } else if (aperture.kind == cutils::apMacro) {
        Edit(6)->setText("Macro:" + QString::fromStdString(aperture.macro_name));
    }

    const cutils::TutilsPath& path = record.paths.front();
    const std::vector<cutils::TutilsVertex>& v = path.vertices;
    switch (path.kind) {
    case kCircle:
        // A whole circle (start 0, end 2 pi) is counter-clockwise; equal angles are too.
        ShowArc(v[0], v[0].start_angle > v[0].end_angle);
        break;
    case kFlash:
        Edit(4)->setText(text("Element_Name3"));
        Label(6)->setText(text("Label_RandDia"));
        Label(7)->setText(text("Label_RandDia2"));
        Label(8)->setText(text("Label_Angle"));
        Label(9)->setText(text("Label_Location"));
        Edit(9)->setText(QString::fromStdString(Point(v[0].x, v[0].y)));
        Edit(8)->setText(QString::fromStdString(Angle(v[0].start_angle)));
        SetRowShown(9, true);
        SetRowShown(10, false);
        resize(width(), 250);
        break;
    case kFilled:
    case kFilledOther:
        Edit(3)->setText(text("Element_Name5"));
        // A fill made of a single arc vertex is a round area and gets the arc rows; for any other
        // outline no coordinates are filled in and the window shrinks.
        if (v.size() == 1 && v[0].arc) {
            // Equal angles count as clockwise here, unlike for kCircle: start 0 and end 0 give
            // clockwise, start 0 and end 2 pi counter-clockwise.
            ShowArc(v[0], v[0].start_angle >= v[0].end_angle);
            Edit(3)->setText(text("Element_Name5"));
        } else {
            resize(width(), 111);
        }
        break;
    case kPolyline:
    case kClosedPolyline:
        // The first vertex alone decides between arc and line. For a line the first two vertices
        // are shown as its ends; later ones are not shown.
        if (v[0].arc) {
            ShowArc(v[0], v[0].start_angle >= v[0].end_angle);
        } else {
            Edit(4)->setText(text("Element_Name2"));
            Label(7)->setText(text("Label_StartPoint"));
            Label(8)->setText(text("Label_EndPoint"));
            Edit(7)->setText(QString::fromStdString(Point(v[0].x, v[0].y)));
            if (v.size() > 1)
                Edit(8)->setText(QString::fromStdString(Point(v[1].x, v[1].y)));
            SetRowShown(9, false);
            resize(width(), 227);
        }
        break;
    case kText:
        ShowText(record);
        break;
    default:
        break;
    }
}

// The value is already in degrees, so Angle is not used, and it is written with 5 decimals
// whatever FDecimals says. Row 2 stays hidden until ShowElement shows it again.
void TForm20::ShowAngle(double degrees) {
    setWindowTitle(QString::fromStdString(VariableList1.Text("FormTitleAngle")));
    Label(1)->setText(QString::fromStdString(VariableList1.Text("label_Angle")));
    SetRowShown(2, false);
    Edit(1)->setText(QString::fromStdString(FixedText(degrees, 5)));
    resize(width(), 80);
}

// The labels are read back whether or not loading worked, so captions_ matches what they show.
// Call it before a fill: captions set by a flash or a text could otherwise become the base
// captions.
bool TForm20::LoadCaptions(const std::string& caption_file) {
    const bool loaded = LoadDialogLanguage(*this, "Form20", caption_file, &VariableList1);
    for (int n = 1; n <= kRows; ++n)
        captions_[static_cast<std::size_t>(n - 1)] = Label(n)->text();
    return loaded;
}
