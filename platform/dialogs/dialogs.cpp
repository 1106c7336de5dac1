#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <deque>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace dialogs {
namespace {

// One family's current instance: what the caller set, and what the user answered.
struct Instance {
    bool exists = false;
    std::string family;
    QWidget* owner = nullptr;
    std::string caption;
    std::vector<std::string> labels; // one per line of the dialog
    std::vector<std::string> fields; // edit fields, empty for a question
    bool has_check_box = false;
    std::string button1 = "OK";
    std::string button2 = "Cancel";
    int left = 0;
    int top = 0;
    bool check_box = false;
    std::vector<std::string> entries; // a drop-down list's entries
    int entry_index = -1;             // the chosen entry
    // Grid rows: a board row has no check boxes.
    struct Row {
        std::string name;
        bool board = false;
        bool first = false;
        bool second = false;
    };
    std::vector<Row> rows;
    std::string column1 = "Source";
    std::string column2 = "Target";
};

Instance generic_ask;
Instance file_infos;
Instance input_text;
Instance layer_selection;
Instance gene_params;
char decimal_separator = '.';
std::deque<ScriptedAnswer> script;
std::deque<std::vector<std::pair<bool, bool>>> row_script;
bool scripted_only = false;
std::vector<ShownDialog> shown;
QDialog* open_dialog = nullptr;

void create(Instance& instance, const char* family, QWidget* owner) {
    instance = Instance{};
    instance.exists = true;
    instance.family = family;
    instance.owner = owner;
}

// The texts of the dialog as the record of shown dialogs lists them.
std::vector<std::string> shown_texts(const Instance& instance) {
    std::vector<std::string> texts = instance.labels;
    texts.insert(texts.end(), instance.fields.begin(), instance.fields.end());
    texts.insert(texts.end(), instance.entries.begin(), instance.entries.end());
    return texts;
}

int answer_from_script(Instance& instance) {
    std::vector<std::string> rows;
    for (const Instance::Row& row : instance.rows)
        rows.push_back(row.name);
    shown.push_back({instance.family, instance.caption, shown_texts(instance), rows, instance.left,
                     instance.top});
    const ScriptedAnswer answer = script.front();
    script.pop_front();
    instance.check_box = answer.check_box;
    for (std::size_t i = 0; i < instance.fields.size() && i < answer.texts.size(); ++i)
        instance.fields[i] = answer.texts[i];
    if (!instance.entries.empty() && !answer.texts.empty()) {
        const auto chosen =
            std::find(instance.entries.begin(), instance.entries.end(), answer.texts.front());
        instance.entry_index = chosen == instance.entries.end()
                                   ? -1
                                   : static_cast<int>(chosen - instance.entries.begin());
    }
    if (!instance.rows.empty() && !row_script.empty()) {
        const std::vector<std::pair<bool, bool>> checks = row_script.front();
        row_script.pop_front();
        for (std::size_t i = 0; i < instance.rows.size() && i < checks.size(); ++i) {
            Instance::Row& row = instance.rows[i];
            row.first = !row.board && checks[i].first;
            row.second = !row.board && checks[i].second;
        }
    }
    return answer.result == 1 ? 1 : 0;
}

// The grid of rows with two check columns; board rows carry no boxes.
QTableWidget* row_grid(const Instance& instance, QWidget* parent) {
    auto* grid = new QTableWidget(static_cast<int>(instance.rows.size()), 3, parent);
    grid->setHorizontalHeaderLabels({QString(), QString::fromStdString(instance.column1),
                                     QString::fromStdString(instance.column2)});
    for (int r = 0; r < grid->rowCount(); ++r) {
        const Instance::Row& row = instance.rows[static_cast<std::size_t>(r)];
        auto* name = new QTableWidgetItem(QString::fromStdString(row.name));
        name->setFlags(Qt::ItemIsEnabled);
        grid->setItem(r, 0, name);
        for (int c = 1; c <= 2; ++c) {
            auto* box = new QTableWidgetItem;
            box->setFlags(row.board ? Qt::ItemIsEnabled
                                    : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            if (!row.board)
                box->setCheckState((c == 1 ? row.first : row.second) ? Qt::Checked : Qt::Unchecked);
            grid->setItem(r, c, box);
        }
    }
    return grid;
}

int answer_from_user(Instance& instance) {
    QDialog dialog(instance.owner);
    dialog.setWindowTitle(QString::fromStdString(instance.caption));
    auto* layout = new QVBoxLayout(&dialog);
    std::vector<QLineEdit*> edits;
    for (std::size_t i = 0; i < instance.labels.size(); ++i) {
        layout->addWidget(new QLabel(QString::fromStdString(instance.labels[i]), &dialog));
        if (i < instance.fields.size()) {
            edits.push_back(new QLineEdit(QString::fromStdString(instance.fields[i]), &dialog));
            layout->addWidget(edits.back());
        }
    }
    QComboBox* list = nullptr;
    if (!instance.entries.empty()) {
        list = new QComboBox(&dialog);
        for (const std::string& entry : instance.entries)
            list->addItem(QString::fromStdString(entry));
        layout->addWidget(list);
    }
    QTableWidget* grid = nullptr;
    if (!instance.rows.empty()) {
        grid = row_grid(instance, &dialog);
        layout->addWidget(grid);
    }
    QCheckBox* check = nullptr;
    if (instance.has_check_box) {
        check = new QCheckBox(QObject::tr("Do not ask again"), &dialog);
        layout->addWidget(check);
    }
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QString::fromStdString(instance.button1), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromStdString(instance.button2), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.move(instance.left, instance.top);
    open_dialog = &dialog;
    const int result = dialog.exec() == QDialog::Accepted ? 1 : 0;
    open_dialog = nullptr;
    for (std::size_t i = 0; i < edits.size(); ++i)
        instance.fields[i] = edits[i]->text().toStdString();
    instance.check_box = check && check->isChecked();
    if (list)
        instance.entry_index = list->currentIndex();
    for (int r = 0; grid && r < grid->rowCount(); ++r) {
        Instance::Row& row = instance.rows[static_cast<std::size_t>(r)];
        row.first = !row.board && grid->item(r, 1)->checkState() == Qt::Checked;
        row.second = !row.board && grid->item(r, 2)->checkState() == Qt::Checked;
    }
    return result;
}

int show(Instance& instance) {
    if (!instance.exists)
        return 0;
    if (!script.empty())
        return answer_from_script(instance);
    if (scripted_only) {
        script.push_back({});
        return answer_from_script(instance);
    }
    if (!QApplication::instance())
        return 0; // nobody to ask: cancelled
    return answer_from_user(instance);
}

void remove(Instance& instance) {
    instance = Instance{};
}

} // namespace

void SetDecimalSeparator(char separator) {
    decimal_separator = separator;
}

char DecimalSeparator() {
    return decimal_separator;
}

bool BringUpActiveForm() {
    if (!open_dialog)
        return false;
    open_dialog->raise();
    open_dialog->activateWindow();
    return true;
}

void CreateGenericAskDialogBox(QWidget* owner) {
    create(generic_ask, "GenericAsk", owner);
    generic_ask.has_check_box = true;
}

void SetGenericAskDialogBoxCaption(const std::string& caption, const std::string& text1,
                                   const std::string& text2, const std::string& button1,
                                   const std::string& button2) {
    generic_ask.caption = caption;
    generic_ask.labels = {text1, text2};
    generic_ask.button1 = button1;
    generic_ask.button2 = button2;
}

void SetLocationGenericAskDialogBox(int left, int top) {
    generic_ask.left = left;
    generic_ask.top = top;
}

int ShowModalGenericAskDialogBox() {
    return show(generic_ask);
}

bool GetGenericAskDialogBoxCheckbox1() {
    return generic_ask.check_box;
}

void DeleteGenericAskDialogBox() {
    remove(generic_ask);
}

void CreateDefineOriginalFileInfos(QWidget* owner) {
    create(file_infos, "DefineOriginalFileInfos", owner);
    file_infos.caption = "Document description";
    file_infos.labels = {"Description 1", "Description 2", "Description 3"};
    file_infos.fields = {"", "", ""};
}

void SetLocationDefineOriginalFileInfos(int left, int top) {
    file_infos.left = left;
    file_infos.top = top;
}

bool LoadLabelDefineOriginalFileInfos(const std::string& caption_file) {
    if (!platform::file_readable(caption_file))
        return false;
    try {
        const TMemIniFile ini(caption_file);
        const char* section = "DefineOriginalFileInfos";
        file_infos.caption = ini.ReadString(section, "Caption", file_infos.caption);
        for (int i = 0; i < 3; ++i)
            file_infos.labels[i] =
                ini.ReadString(section, "Label" + std::to_string(i + 1), file_infos.labels[i]);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void SetDefineOriginalFileInfos(const std::string& text1, const std::string& text2,
                                const std::string& text3) {
    file_infos.fields = {text1, text2, text3};
}

int ShowModalDefineOriginalFileInfos() {
    return show(file_infos);
}

void GetDefineOriginalFileInfos(std::string& text1, std::string& text2, std::string& text3) {
    if (file_infos.fields.size() < 3)
        return;
    text1 = file_infos.fields[0];
    text2 = file_infos.fields[1];
    text3 = file_infos.fields[2];
}

void DeleteDefineOriginalFileInfos() {
    remove(file_infos);
}

void CreateInputATextDialog(QWidget* owner) {
    create(input_text, "InputAText", owner);
    input_text.labels = {""};
    input_text.fields = {""};
}

void SetLocationInputATextDialog(int x, int y) {
    input_text.left = x;
    input_text.top = y;
}

void SetInputATextDialogCaption(const std::string& label, const std::string& caption) {
    input_text.labels = {label};
    input_text.caption = caption;
}

int ShowInputATextDialog() {
    return show(input_text);
}

void GetInputATextDialog(std::string& text) {
    if (!input_text.fields.empty())
        text = input_text.fields.front();
}

void DeleteInputATextDialog() {
    remove(input_text);
}

void CreateDGeneDefineParamDialog(QWidget* owner) {
    create(gene_params, "DGeneDefineParamDialog", owner);
    gene_params.caption = "Parameters";
    gene_params.labels = {"Value 1", "Value 2", "Value 3"};
    gene_params.fields = {"", "", ""};
}

void SetLocationDGeneDefineParamDialog(int left, int top) {
    gene_params.left = left;
    gene_params.top = top;
}

bool LoadLabelDGeneDefineParamDialog(const std::string& caption_file) {
    if (!platform::file_readable(caption_file))
        return false;
    try {
        const TMemIniFile ini(caption_file);
        const char* section = "DGeneDefineParamDialog";
        gene_params.caption = ini.ReadString(section, "Caption", gene_params.caption);
        for (int i = 0; i < 3; ++i)
            gene_params.labels[i] =
                ini.ReadString(section, "Label" + std::to_string(i + 1), gene_params.labels[i]);
        gene_params.column1 = ini.ReadString(section, "Column1", gene_params.column1);
        gene_params.column2 = ini.ReadString(section, "Column2", gene_params.column2);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void SetDGeneDefineParamDialog(const std::string& text1, const std::string& text2,
                               const std::string& text3) {
    gene_params.fields = {text1, text2, text3};
}

void SetDGeneDefineParamDialogSGrid1_1(const std::string& board_name) {
    gene_params.rows.push_back({board_name, true});
}

void AddDGeneDefineParamDialogSGrid1(const std::string& layer_name) {
    gene_params.rows.push_back({layer_name, false});
}

int ShowModalDGeneDefineParamDialog() {
    return show(gene_params);
}

void GetDGeneDefineParamDialog(std::string& text1, std::string& text2, std::string& text3) {
    if (gene_params.fields.size() < 3)
        return;
    text1 = gene_params.fields[0];
    text2 = gene_params.fields[1];
    text3 = gene_params.fields[2];
}

bool GetDGeneDefineParamDialog2(int row) {
    return row >= 0 && static_cast<std::size_t>(row) < gene_params.rows.size() &&
           gene_params.rows[static_cast<std::size_t>(row)].first;
}

bool GetDGeneDefineParamDialog3(int row) {
    return row >= 0 && static_cast<std::size_t>(row) < gene_params.rows.size() &&
           gene_params.rows[static_cast<std::size_t>(row)].second;
}

void DeleteDGeneDefineParamDialog() {
    remove(gene_params);
}

void QueueRowChecks(const std::vector<std::pair<bool, bool>>& checks) {
    row_script.push_back(checks);
}

void QueueAnswer(const ScriptedAnswer& answer) {
    script.push_back(answer);
}

const std::vector<ShownDialog>& ShownDialogs() {
    return shown;
}

void SetScriptedOnly(bool on) {
    scripted_only = on;
}

void ResetScript() {
    script.clear();
    row_script.clear();
    shown.clear();
}

bool AnyDialogExists() {
    return generic_ask.exists || file_infos.exists || input_text.exists || layer_selection.exists ||
           gene_params.exists;
}

void CreateDefineLayerSelectionComboBox(QWidget* owner) {
    create(layer_selection, "DefineLayerSelectionComboBox", owner);
    layer_selection.caption = "Layer";
}

void SetDefineLayerSelectionComboBoxLabel(const std::string& text) {
    layer_selection.labels = {text};
}

void AddDefineLayerSelectionComboBox(const std::string& entry) {
    layer_selection.entries.push_back(entry);
}

void SetLocationDefineLayerSelectionComboBox(int left, int top) {
    layer_selection.left = left;
    layer_selection.top = top;
}

int ShowModalDefineLayerSelectionComboBox() {
    return show(layer_selection) == 1 ? 1 : 2;
}

int GetDefineLayerSelectionComboBox() {
    return layer_selection.entry_index;
}

void DeleteDefineLayerSelectionComboBox() {
    remove(layer_selection);
}

} // namespace dialogs
