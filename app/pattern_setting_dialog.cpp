#include "app/pattern_setting_dialog.h"

#include "Usrvcl/artwork_picker.h"
#include "Usrvcl/modal_runner.h"
#include "app/land_condition_dialog.h"
#include "platform/sysutils.h"
#include "platform/vcl/ui_string.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pickers open 50 pixels below and 10 right of this dialog's top left corner.
constexpr int kPickerDown = 50;
constexpr int kPickerRight = 10;

QString decimal(int value) {
    return QString::number(value);
}

// The number an edit holds, 0 when it holds none.
int number_or_zero(const QLineEdit* edit) {
    return StrToIntDef(edit->text().toStdString(), 0);
}

} // namespace

TForm26::TForm26(QWidget* owner, const std::vector<cutils::TAperture>& apertures,
                 const int* land_number, const int* artwork_number, int unit_index,
                 const mware::TMWConditions& conditions)
    : QDialog(owner), FApertures(apertures), FConditions(conditions),
      FArtworkNumber(artwork_number ? *artwork_number : 0),
      FLandNumber(land_number ? *land_number : 0), FUnitIndex(unit_index) {
    setObjectName("Form26");
    setWindowTitle(platform::UiString("Pattern", "パターン"));
    Label1 = new QLabel(platform::UiString("Artwork number:", "アートワーク番号："), this);
    Edit1 = new QLineEdit(decimal(FArtworkNumber), this);
    Edit1->setObjectName("Edit1");
    Button1 = new QPushButton(platform::UiString("Choose", "参照"), this);
    Button1->setObjectName("Button1");
    Label2 = new QLabel(platform::UiString("Land number:", "ランド番号："), this);
    Edit2 = new QLineEdit(decimal(FLandNumber), this);
    Edit2->setObjectName("Edit2");
    Button2 = new QPushButton(platform::UiString("Choose", "参照"), this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton(platform::UiString("Done", "完了"), this);
    Button3->setObjectName("Button3");
    Button3->setDefault(true);
    Button4 = new QPushButton(platform::UiString("Cancel", "キャンセル"), this);
    Button4->setObjectName("Button4");
    for (QPushButton* button : {Button1, Button2, Button3, Button4})
        button->setAutoDefault(button == Button3);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Button1, 0, 2);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(Button2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void TForm26::showEvent(QShowEvent* event) {
    // Picking by list needs the aperture editor; without it the number is typed.
    Button1->setEnabled(static_cast<bool>(Usrvcl::ArtworkPicker()));
    QDialog::showEvent(event);
}

void TForm26::Button1Click() {
    FArtworkNumber = number_or_zero(Edit1);
    Edit1->setText(decimal(FArtworkNumber));
    const Usrvcl::TArtworkPicker& pick = Usrvcl::ArtworkPicker();
    if (!pick)
        return;
    Usrvcl::TArtworkPickRequest request;
    request.owner = this;
    request.apertures = &FApertures;
    request.unit_index = FUnitIndex;
    request.caption_file = FCaptionFile;
    request.left = x() + kPickerRight;
    request.top = y() + kPickerDown;
    request.row = FArtworkNumber + 1;
    request.bad_shape_message = FBadShapeMessage;
    request.no_aperture_message = FNoApertureMessage;
    if (!pick(request))
        return;
    FArtworkNumber = request.row - 1;
    Edit1->setText(decimal(FArtworkNumber));
}

void TForm26::Button2Click() {
    FLandNumber = number_or_zero(Edit2);
    Edit2->setText(decimal(FLandNumber));
    TForm25 lands(this, FUnitIndex, false, &FConditions);
    lands.move(x() + kPickerRight, y() + kPickerDown);
    lands.FStartRow = FLandNumber + 1;
    if (Usrvcl::RunModal(lands) != QDialog::Accepted)
        return;
    FLandNumber = lands.ChosenLand();
    Edit2->setText(decimal(FLandNumber));
}

void TForm26::Button3Click() {
    int artwork = 0;
    int land = 0;
    if (!TryStrToInt(Edit1->text().toStdString(), artwork) ||
        !TryStrToInt(Edit2->text().toStdString(), land))
        return;
    if (artwork < mware::reserved_artworks || land < 0)
        return;
    FArtworkNumber = artwork;
    FLandNumber = land;
    accept();
}
