#include "app/tool_diameter_dialog.h"

#include "platform/user_services.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidgetItem* number_item(int tool) {
    auto* item = new QTableWidgetItem(tool >= 0 ? QString::number(tool) : QString());
    // The tool number column is a heading: it can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

TForm5::TForm5(bool editing, QWidget* owner, int unit_index, int current_tool,
               std::vector<double>* diameters)
    : QDialog(owner), FDiameters(diameters), FUnitIndex(unit_index) {
    setObjectName("Form5");
    setWindowTitle(QString::fromUtf8("輪郭条件の設定"));
    resize(153, 240);
    StringGrid1 = new QTableWidget(0, 2, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setHorizontalHeaderLabels({"No.", ""});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 40);
    StringGrid1->setColumnWidth(1, 70);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    if (editing) {
        StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
        StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
        StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    const std::vector<double> none;
    FShownRows = mware::ShowDiameters(diameters ? *diameters : none, unit_index);
    StringGrid1->setRowCount(static_cast<int>(FShownRows.size()) + 1);
    for (int row = 0; row <= static_cast<int>(FShownRows.size()); ++row) {
        const bool tool = row < static_cast<int>(FShownRows.size());
        StringGrid1->setItem(row, 0, number_item(tool ? row : -1));
        StringGrid1->setItem(
            row, 1,
            new QTableWidgetItem(tool ? QString::fromStdString(FShownRows[row].text) : QString()));
    }
    const int current =
        current_tool >= 0 && current_tool < StringGrid1->rowCount() ? current_tool : 0;
    StringGrid1->setCurrentCell(current, 1);

    Button2 = new QPushButton(QString::fromUtf8("完了"), this);
    Button2->setObjectName("Button2");
    Button2->setDefault(true);
    Button1 = new QPushButton(QString::fromUtf8("キャンセル"), this);
    Button1->setObjectName("Button1");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1);
    layout->addLayout(buttons);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm5::SetDiameterHeading(const std::string& text) {
    StringGrid1->horizontalHeaderItem(1)->setText(QString::fromStdString(text));
}

void TForm5::Button2Click() {
    std::vector<std::string> texts;
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        const QTableWidgetItem* item = StringGrid1->item(row, 1);
        texts.push_back(item ? item->text().trimmed().toStdString() : std::string());
    }
    std::vector<double> read;
    if (!mware::ReadDiameters(texts, FShownRows, FUnitIndex, read)) {
        platform::user_services().message_box(FErrorText, "Error", platform::MB_OK);
        return;
    }
    if (FDiameters)
        *FDiameters = std::move(read);
    accept();
}

int TForm5::ChosenTool() const {
    return StringGrid1->currentRow();
}
