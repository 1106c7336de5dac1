#include "app/system_colours_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/dialog_texts.h"
#include "Usrvcl/modal_runner.h"
#include "platform/sysutils.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/ui_string.h"

namespace {

constexpr int kItemHeight = 16;

// Paints the drop-down list's items as the form's swatches.
class SwatchDelegate : public QStyledItemDelegate {
public:
    SwatchDelegate(const TForm17& form, QObject* parent)
        : QStyledItemDelegate(parent), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        form_.DrawItem(*painter, option.rect, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }

private:
    const TForm17& form_;
};

} // namespace

TForm17::TForm17(QWidget* owner, const std::vector<TColor>& palette) : QDialog(owner) {
    using Usrvcl::named;
    using Usrvcl::utf8;
    for (std::size_t i = 0; i < palette_.size() && i < palette.size(); ++i)
        palette_[i] = palette[i];
    setObjectName("Form17");
    setWindowTitle(utf8("システムカラーの設定"));

    GroupBox1 = named(new QGroupBox(utf8("システム色"), this), "GroupBox1");
    auto* system = new QGridLayout(GroupBox1);
    const auto add_row = [this](QGridLayout* grid, const char* label_name, const char* caption,
                                const char* box_name) {
        auto* label = named(new QLabel(utf8(caption), this), label_name);
        QComboBox* box = ColourBox(box_name);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        return std::make_pair(label, box);
    };
    ComboBox1 = add_row(system, "Label1", "グリッド", "ComboBox1").second;
    ComboBox2 = add_row(system, "Label2", "グルーピング", "ComboBox2").second;
    ComboBox3 = add_row(system, "Label3", "ラバーバンド", "ComboBox3").second;
    ComboBox4 = add_row(system, "Label4", "背景", "ComboBox4").second;
    ComboBox5 = add_row(system, "Label5", "図面枠", "ComboBox5").second;

    GroupBox2 = named(new QGroupBox(utf8("システムレイヤー色"), this), "GroupBox2");
    auto* layers = new QGridLayout(GroupBox2);
    std::tie(Label6, ComboBox6) = add_row(layers, "Label6", "部品面", "ComboBox6");
    std::tie(Label7, ComboBox7) = add_row(layers, "Label7", "半田面", "ComboBox7");
    std::tie(Label13, ComboBox8) = add_row(layers, "Label13", "ドリル", "ComboBox8");
    std::tie(Label8, ComboBox9) = add_row(layers, "Label8", "加工線Top", "ComboBox9");
    std::tie(Label9, ComboBox10) = add_row(layers, "Label9", "加工線Bottom", "ComboBox10");
    std::tie(Label12, ComboBox13) = add_row(layers, "Label12", "外形加工", "ComboBox13");
    std::tie(Label14, ComboBox14) = add_row(layers, "Label14", "補助Top", "ComboBox14");
    std::tie(Label15, ComboBox15) = add_row(layers, "Label15", "補助Bottom", "ComboBox15");

    GroupBox3 = named(new QGroupBox(utf8("背景の設定"), this), "GroupBox3");
    CheckBox1 = named(new QCheckBox(utf8("背景に絵を表示する"), GroupBox3), "CheckBox1");
    Edit1 = named(new QLineEdit(GroupBox3), "Edit1");
    Edit2 = named(new QLineEdit(GroupBox3), "Edit2");
    auto* scale = new QGridLayout(GroupBox3);
    scale->addWidget(CheckBox1, 0, 0, 1, 4);
    scale->addWidget(named(new QLabel(utf8("換算値"), GroupBox3), "Label10"), 1, 0);
    scale->addWidget(Edit1, 1, 1);
    scale->addWidget(named(new QLabel("pixel = ", GroupBox3), "Label11"), 1, 2);
    scale->addWidget(Edit2, 1, 3);

    Button1 = named(new QPushButton("Ok", this), "Button1");
    Button1->setDefault(true);
    Button2 = named(new QPushButton(platform::UiString("Cancel", "キャンセル"), this), "Button2");
    Button3 = named(new QPushButton(utf8("パレット"), this), "Button3");
    Button3->setEnabled(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* columns = new QHBoxLayout;
    columns->addWidget(GroupBox1);
    columns->addWidget(GroupBox2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(GroupBox3);
    layout->addLayout(buttons);
}

QComboBox* TForm17::ColourBox(const char* name) {
    auto* box = Usrvcl::named(new QComboBox(this), name);
    box->setIconSize(QSize(48, kItemHeight - 4));
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        // The closed box shows the chosen item's swatch through the item's picture.
        QPixmap swatch(48, kItemHeight - 4);
        swatch.fill(Qt::transparent);
        QPainter painter(&swatch);
        DrawItem(painter, swatch.rect(), static_cast<int>(i));
        painter.end();
        box->addItem(QIcon(swatch), QString());
    }
    box->setItemDelegate(new SwatchDelegate(*this, box));
    boxes_.push_back(box);
    return box;
}

void TForm17::DrawItem(QPainter& painter, const QRect& rect, int index) const {
    if (index < 0 || index >= static_cast<int>(palette_.size()))
        return;
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(ToQColor(palette_[static_cast<std::size_t>(index)]));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void TForm17::Button1Click() {
    int pixels = 0;
    double length = 0;
    if (!TryStrToInt(Edit1->text().toStdString(), pixels) ||
        !TryStrToFloat(Edit2->text().toStdString(), length))
        return;
    done(1);
}

bool TForm17::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "Form17", caption_file, nullptr);
}

int TForm17::ShowModal() {
    return Usrvcl::ShowModalResult(*this);
}
