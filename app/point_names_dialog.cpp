#include "app/point_names_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/dialog_texts.h"
#include "Usrvcl/modal_runner.h"
#include "platform/vcl/ui_string.h"

TForm10::TForm10(QWidget* owner) : QDialog(owner) {
    using Usrvcl::named;
    setObjectName("Form10");
    setWindowTitle(platform::UiString("Mark points", "特殊点"));
    resize(300, 222);
    StringGrid1 = named(new QTableWidget(this), "StringGrid1");
    StringGrid1->setColumnCount(1);
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    StringGrid1->setColumnWidth(0, 300);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const auto button = [this](const char* name, const platform::UiText& caption, int action,
                               int result) {
        auto* b = named(new QPushButton(platform::UiString(caption), this), name);
        connect(b, &QPushButton::clicked, this, [this, action, result] {
            if (action != kNone)
                FAction = action;
            done(result);
        });
        return b;
    };
    Button1 = button("Button1", {"OK", "OK"}, kConfirm, 1);
    Button2 = button("Button2", {"Change", "変更"}, kChange, 1);
    Button3 = button("Button3", {"Add", "追加"}, kAdd, 1);
    Button4 = button("Button4", {"Delete", "削除"}, kDelete, 1);
    Button5 = button("Button5", {"Cancel", "キャンセル"}, kNone, 2);

    GroupBox1 = named(new QGroupBox(platform::UiString("Position", "場所"), this), "GroupBox1");
    LabeledEdit1 = named(new QLineEdit(GroupBox1), "LabeledEdit1");
    LabeledEdit2 = named(new QLineEdit(GroupBox1), "LabeledEdit2");
    auto* position = new QFormLayout(GroupBox1);
    position->addRow("X", LabeledEdit1);
    position->addRow("Y", LabeledEdit2);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5})
        buttons->addWidget(b);
    buttons->addWidget(GroupBox1);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);
}

void TForm10::SetNames(const std::vector<std::string>& names) {
    StringGrid1->setRowCount(static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int row = static_cast<int>(i);
        auto* item = new QTableWidgetItem(QString::fromStdString(names[i]));
        // The system's rows are grey and take no selection.
        if (!StringGrid1SelectCell(0, row)) {
            item->setFlags(Qt::ItemIsEnabled);
            item->setForeground(Qt::gray);
        } else {
            item->setForeground(Qt::black);
        }
        StringGrid1->setItem(row, 0, item);
    }
}

bool TForm10::StringGrid1SelectCell(int, int row) const {
    return row > FProtectedRow;
}

int TForm10::SelectedRow() const {
    const QList<QTableWidgetItem*> items = StringGrid1->selectedItems();
    return items.isEmpty() ? -1 : items.front()->row();
}

bool TForm10::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "Form10", caption_file, nullptr);
}

int TForm10::ShowModal() {
    return Usrvcl::ShowModalResult(*this);
}
