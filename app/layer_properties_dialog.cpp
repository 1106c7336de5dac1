#include "app/layer_properties_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/dialog_texts.h"
#include "Usrvcl/modal_runner.h"
#include "Usrvcl/radio_group_box.h"
#include "app/layer_type_rows.h"
#include "platform/vcl/color_dialog.h"

namespace {

constexpr std::int8_t kAlphaBlended = 7;

// Boards whose layer names the system fixes: the machining boards, the drill board and the
// system board.
bool FixedLayerNames(mware::TCadBoardType type) {
    return (type >= 1 && type <= 5) || type == 9;
}

// A left-button release on a swatch goes to the form.
class ShapeClickFilter : public QObject {
public:
    explicit ShapeClickFilter(TForm7& form) : QObject(&form), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            form_.ShapeMouseUp(static_cast<QFrame*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    TForm7& form_;
};

QFrame* swatch(const char* name, QWidget* parent, QObject* filter) {
    auto* frame = Usrvcl::named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::Box);
    frame->setFixedSize(40, 18);
    frame->installEventFilter(filter);
    return frame;
}

} // namespace

TForm7::TForm7(QWidget* owner, mware::TProp_Cad* props, int board_handle, int layer_handle)
    : QDialog(owner), props_(props), board_handle_(board_handle), layer_handle_(layer_handle) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    setObjectName("Form7");
    setWindowTitle(utf8("個別レイヤー設定"));
    GroupBox1 = named(new QGroupBox(utf8("レイヤー別オプション"), this), "GroupBox1");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    CheckBox1 = named(new QCheckBox(utf8("表示"), GroupBox1), "CheckBox1");
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    auto* filter = new ShapeClickFilter(*this);
    Shape1 = swatch("Shape1", GroupBox1, filter);
    Shape2 = swatch("Shape2", GroupBox1, filter);
    RadioGroup1 = named(
        new Usrvcl::TRadioGroupBox(utf8("描画スタイル"), {"Solid", "AlphaBlend"}, 2, GroupBox1),
        "RadioGroup1");
    auto* fields = new QFormLayout(GroupBox1);
    fields->addRow(named(new QLabel(utf8("レイヤー名"), GroupBox1), "Label4"), Edit1);
    fields->addRow(QString(), CheckBox1);
    fields->addRow(named(new QLabel(utf8("レイヤータイプ"), GroupBox1), "Label5"), ComboBox1);
    fields->addRow(named(new QLabel(utf8("表示色"), GroupBox1), "Label1"), Shape1);
    fields->addRow(named(new QLabel(utf8("抜き(充填表示以外)"), GroupBox1), "Label6"), Shape2);
    fields->addRow(RadioGroup1);

    Button1 = named(new QPushButton(utf8("完了"), this), "Button1");
    Button1->setDefault(true);
    Button2 = named(new QPushButton(utf8("キャンセル"), this), "Button2");
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        done(1);
    });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
    auto* buttons = Usrvcl::button_row({Button1, Button2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
}

bool TForm7::FormShow() {
    board_index_ = layer_index_ = -1;
    for (std::size_t b = 0; b < props_->boards.size(); ++b) {
        const mware::Prop_Board& board = props_->boards[b];
        if (board.handle != board_handle_)
            continue;
        ComboBox1->clear();
        const bool machining = Usrvcl::IsMachiningBoard(board.board_type);
        const int offered =
            machining ? static_cast<int>(FLayerTypeNames.size()) : Usrvcl::common_layer_types;
        for (int type = 0; type < offered; ++type)
            ComboBox1->addItem(
                QString::fromStdString(FLayerTypeNames[static_cast<std::size_t>(type)]));
        // The type of a machining layer is fixed by its board.
        ComboBox1->setEnabled(!machining);
        for (std::size_t l = 0; l < board.layer_props.size(); ++l) {
            const mware::Prop_Layer& layer = board.layer_props[l];
            if (layer.handle != layer_handle_)
                continue;
            Edit1->setText(QString::fromStdString(layer.name));
            Edit1->setEnabled(!FixedLayerNames(board.board_type));
            CheckBox1->setChecked(layer.visible);
            Usrvcl::SetSwatchColor(Shape1, layer.line_color);
            Usrvcl::SetSwatchColor(Shape2, layer.clear_color);
            ComboBox1->setCurrentIndex(layer.layer_type < offered ? layer.layer_type : -1);
            RadioGroup1->SetItemIndex(layer.draw_style == kAlphaBlended ? 1 : 0);
            board_index_ = static_cast<int>(b);
            layer_index_ = static_cast<int>(l);
            return true;
        }
    }
    return false;
}

void TForm7::Button1Click() {
    if (board_index_ < 0 || layer_index_ < 0)
        return;
    mware::Prop_Layer& layer = props_->boards[static_cast<std::size_t>(board_index_)]
                                   .layer_props[static_cast<std::size_t>(layer_index_)];
    layer.name = Edit1->text().toStdString();
    layer.visible = CheckBox1->isChecked();
    layer.line_color = layer.fill_color = Usrvcl::SwatchColor(Shape1);
    layer.clear_color = Usrvcl::SwatchColor(Shape2);
    if (ComboBox1->currentIndex() >= 0)
        layer.layer_type = static_cast<mware::TCadLayerType>(ComboBox1->currentIndex());
    layer.draw_style = RadioGroup1->ItemIndex() == 1 ? kAlphaBlended : 0;
}

void TForm7::ShapeMouseUp(QFrame* shape) {
    TColorDialog dialog(nullptr);
    dialog.Color = Usrvcl::SwatchColor(shape);
    if (dialog.Execute())
        Usrvcl::SetSwatchColor(shape, dialog.Color);
}

bool TForm7::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "Form7", caption_file, nullptr);
}

int TForm7::ShowModal() {
    FormShow();
    return Usrvcl::ShowModalResult(*this);
}
