// The automatic drill format search of the format dialog ("自動判別"): the user picks a layer
// with flashes, every drill format of the search's range is scored against its pads, and the
// best is put into the format controls and stored; when no format lands a hole on a pad, the
// format whose extent comes nearest to the layer's is proposed and, if the user wants, an
// offset that moves the holes onto the pads is searched as well.

#include "app/artwork_format_dialog.h"
#include "mware/flash_layers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "Utils/message_format.h"
#include "Utils/nc_drill.h"
#include "Utils/public_messages.h"
#include "mware/drill_format_search.h"
#include "mware/file_kind_detection.h"
#include "mware/mware_basis.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

namespace {

std::string message_text(int number) {
    const mware::TPublicMessages* messages = mware::public_messages();
    return messages ? messages->GetMessage(number) : std::to_string(number);
}

int show_info(int number, unsigned buttons) {
    return platform::user_services().message_box(message_text(number), "Info", buttons);
}

// Holds the wait cursor while the search runs.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TForm4::ShowFormatSearchButton() {
    Button5->setVisible(Database && DrillData && !mware::FlashLayers(*Database).empty());
}

void TForm4::ShowCandidate(const mware::TDrillFormatCandidate& c) {
    storing_ = true;
    ComboBox5->setCurrentIndex(c.integer_digits);
    ComboBox6->setCurrentIndex(c.decimal_digits);
    SetItemIndex(RadioGroup1, c.zero_index);
    SetItemIndex(RadioGroup3, c.inch_index == 1 ? 0 : 1);
    SetItemIndex(RadioGroup2, c.mode_index);
    storing_ = false;
}

void TForm4::ShowFormatReadings(const std::vector<mware::TDrillFormatCandidate>& readings,
                                int proposed) {
    FormatReadings = readings.size() >= 2 ? readings : std::vector<mware::TDrillFormatCandidate>();
    ListBox1->clear();
    const bool shown = !FormatReadings.empty();
    Label13->setVisible(shown);
    ListBox1->setVisible(shown);
    if (!shown)
        return;
    Label13->setText(QString::fromStdString(VariableList1.Text("FormatUnconfirmed")));
    for (std::size_t i = 0; i < FormatReadings.size(); ++i) {
        const mware::TDrillFormatCandidate& c = FormatReadings[i];
        std::string row = mware::FormatMessageText(
            VariableList1.Text("FormatReading"),
            {static_cast<long long>(c.integer_digits), static_cast<long long>(c.decimal_digits),
             std::string(c.inch_index == 1 ? "inch" : "mm"),
             VariableList1.Text(c.zero_index == 0 ? "ZeroLeading" : "ZeroTrailing"), c.width,
             c.height});
        if (static_cast<int>(i) == proposed)
            row += " " + VariableList1.Text("FormatProposed");
        ListBox1->addItem(QString::fromStdString(row));
    }
    if (proposed >= 0 && proposed < ListBox1->count())
        ListBox1->setCurrentRow(proposed);
}

void TForm4::Button5Click() {
    if (!Database || !DrillData)
        return;
    const std::vector<mware::TFlashLayer> layers = mware::FlashLayers(*Database);
    dialogs::CreateDefineLayerSelectionComboBox(this);
    dialogs::SetDefineLayerSelectionComboBoxLabel(message_text(2063));
    for (const mware::TFlashLayer& layer : layers)
        dialogs::AddDefineLayerSelectionComboBox(layer.name);
    dialogs::SetLocationDefineLayerSelectionComboBox(x() + width() / 2, y() + height() / 2);
    const int answer = dialogs::ShowModalDefineLayerSelectionComboBox();
    const int chosen = dialogs::GetDefineLayerSelectionComboBox();
    dialogs::DeleteDefineLayerSelectionComboBox();
    if (answer == 2 || chosen < 0 || chosen >= static_cast<int>(layers.size()))
        return;
    const mware::TFlashLayer layer = layers[static_cast<std::size_t>(chosen)];

    mware::TDrillFlashMatching matching(*Database);
    mware::TDrillFormatSearch search(*Database, matching);
    mware::TDrillFormatChoice choice;
    {
        WaitCursor wait;
        mware::ClearAutoDetermineLog();
        choice = search.FindFormat(layer.board, layer.layer, *DrillData, mware::AutoDetermineLog());
    }
    const auto show_candidate = [this](const mware::TDrillFormatCandidate& c) { ShowCandidate(c); };
    switch (choice.outcome) {
    case mware::TDrillFormatChoice::kMatched:
        show_info(1079, platform::MB_OK);
        show_candidate(*choice.best);
        RadioGroup1Click();
        return;
    case mware::TDrillFormatChoice::kNoProposal:
        show_info(1081, platform::MB_OK);
        return;
    case mware::TDrillFormatChoice::kNearestExtent:
        break;
    }
    show_candidate(*choice.proposal);
    RadioGroup1Click();
    if (show_info(1080, platform::MB_YESNO) != platform::IDYES)
        return;

    std::optional<mware::TDrillOffsetChoice> offset;
    {
        WaitCursor wait;
        offset = search.FindOffset(layer.board, layer.layer, *DrillData, choice);
    }
    if (!offset) {
        show_info(1089, platform::MB_OK);
        return;
    }
    show_candidate(offset->format);
    LabeledEdit5->setText(QString::fromStdString(FloatToStr(offset->offset_x)));
    LabeledEdit6->setText(QString::fromStdString(FloatToStr(offset->offset_y)));
    RadioGroup1Click();
    show_info(1079, platform::MB_OK);
}
