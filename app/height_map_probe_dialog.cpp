/*
 * Asks for two lengths in bounded boxes and gives them back in millimetres. The constructor stores
 * the extent, fills the text table with its defaults, makes the widgets and ends with LoadCaptions
 * on an empty name, which writes the extent line from those defaults. A later LoadCaptions with a
 * file can replace the texts and writes the extent line again from the stored width and height.
 * Spacing and Margin read the boxes directly, so they have to be called while the dialog object
 * still exists, also after it has closed.
 */
#include "app/height_map_probe_dialog.h"

#include "Usrvcl/dialog_controls.h"
#include "Utils/message_format.h"
#include "mware/height_map.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Usrvcl::named;
using Usrvcl::utf8;

// What the boxes take, millimetres: a spacing finer than a millimetre probes for hours, one
// wider than a large table levels nothing.
constexpr double kFinestSpacing = 1.0;
constexpr double kWidestSpacing = 500.0;
constexpr double kWidestMargin = 50.0;
constexpr double kDefaultMargin = 2.0;
constexpr double kBoxStep = 1.0;
// Two decimals make 0.01 mm the finest difference a user can enter, although the arrows move by a
// whole millimetre.
constexpr int kBoxDecimals = 2;

constexpr Usrvcl::LengthBoxFormat kBoxFormat{kBoxDecimals, kBoxStep};

} // namespace

// Each text is a "name=text" entry that is looked up by its name, so a caption may change but the
// name before the equals sign must stay. The placeholders of "Extent" are %s because the numbers
// arrive already formatted.
THeightMapProbeDialog::THeightMapProbeDialog(double width, double height, QWidget* owner)
    : QDialog(owner),
      VariableList1({
          "Extent=基板の範囲: %s × %s mm",
          "NotSetUp=加工機の設定が読み込まれていません。加工機のモードをもう一度選んでください。",
          "NoSurfaceCheck=この加工機には基板面検出がないため、高さマップを測れません (PROC.SYS の "
          "SurfaceOption=1 で基板面検出のある加工機を示します)。",
          "TooLarge=高さマップの点 %d 個はドキュメントに保存しきれません: 間隔を広げてください。",
          "NoPaths=部品面の加工レイヤーに加工データがありません: 先に加工データを作ってください。",
          "NotConnected=加工機に接続できませんでした。",
          "Progress=高さマップを測定中 (キャンセルで停止)",
          "Point=点 %d / %d (X %s Y %s)",
          "Probed=基板の高さマップを測りました: %d 点、%s ～ %s mm。",
          "LinkLost=加工機との接続が切れました",
          "GarbledAnswer=加工機の応答が読めませんでした",
          "RefusedMove=加工機が移動を拒否しました",
          "LateAnswer=加工機の応答が時間内にありませんでした",
      }),
      width_(width), height_(height) {
    setObjectName("ProbeHeightMap");
    setWindowTitle(utf8("高さマップ測定"));
    ExtentLabel = named(new QLabel(this), "ExtentLabel");
    SpacingEdit = Usrvcl::length_box(this, "SpacingEdit", mware::kDefaultProbeSpacing,
                                     kFinestSpacing, kWidestSpacing, kBoxFormat);
    // The lower bound of 0 rules out a negative margin.
    MarginEdit =
        Usrvcl::length_box(this, "MarginEdit", kDefaultMargin, 0, kWidestMargin, kBoxFormat);
    Button1 = named(new QPushButton(utf8("測定"), this), "Button1");
    Button2 = named(new QPushButton(utf8("キャンセル"), this), "Button2");
    Button1->setDefault(true);

    // Made without a parent: addLayout below hands it to the outer layout, which belongs to the
    // dialog, so neither layout is deleted by hand.
    auto* form = new QFormLayout;
    form->addRow(Usrvcl::named_label(this, "Label1", "測定間隔"), SpacingEdit);
    form->addRow(Usrvcl::named_label(this, "Label2", "基板の外側の余白"), MarginEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ExtentLabel);
    layout->addLayout(form);
    layout->addLayout(Usrvcl::button_row({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, [this] { accept(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    // Has to come after ExtentLabel is made, since LoadCaptions writes to that label.
    LoadCaptions("");
}

// An empty name counts as success and keeps the present texts. The extent line is rewritten in
// every case, also when the file could not be read.
bool THeightMapProbeDialog::LoadCaptions(const std::string& caption_file) {
    const bool loaded = caption_file.empty() ||
                        LoadDialogLanguage(*this, "ProbeHeightMap", caption_file, &VariableList1);
    char width[32], height[32];
    // One decimal: a board of 100 by 80.25 shows its width as "100.0".
    std::snprintf(width, sizeof width, "%.1f", width_);
    std::snprintf(height, sizeof height, "%.1f", height_);
    ExtentLabel->setText(QString::fromStdString(mware::FormatMessageText(
        VariableList1.Text("Extent"), {std::string(width), std::string(height)})));
    return loaded;
}

double THeightMapProbeDialog::Spacing() const {
    return SpacingEdit->value();
}

double THeightMapProbeDialog::Margin() const {
    return MarginEdit->value();
}
