#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/ask_check_caption.h"
#include "platform/interface_language.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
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
    std::string check_caption = platform::in_user_language("Do not ask again", "今後は確認しない");
    // Empty: Qt's own OK and Cancel buttons, in the user's language.
    std::string button1;
    std::string button2;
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
    int check_columns = 2;
    // Check boxes of the parameter families: caption, state, offered.
    std::vector<std::string> check_labels;
    std::vector<bool> checks;
    std::vector<bool> check_shown;
    // The check items shown as the lines of a list in which the user selects any number.
    bool selectable_lines = false;
    // A choice of items: radio buttons, or a box of names.
    std::vector<std::string> choices;
    int choice = -1;
    bool choice_box = false;
    // A list of names, one per line, and the name that always stays in it.
    bool has_names = false;
    std::vector<std::string> names;
    std::string kept_name;
};

Instance generic_ask;
Instance file_infos;
Instance input_text;
Instance layer_selection;
Instance gene_params;
Instance add_text;
Instance offset_params;
Instance hatching_params;
Instance grid_info;
Instance optimize_items;
Instance text_property;
Instance font_list;
Instance narrow_params;
Instance grouping_mask;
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
    for (std::size_t i = 0; i < instance.check_labels.size(); ++i)
        if (instance.check_shown[i])
            texts.push_back(instance.check_labels[i] + (instance.checks[i] ? "=1" : "=0"));
    texts.insert(texts.end(), instance.choices.begin(), instance.choices.end());
    texts.insert(texts.end(), instance.names.begin(), instance.names.end());
    return texts;
}

// The names of a list as the user left them: blank lines dropped, the kept name present.
std::vector<std::string> cleaned_names(const std::vector<std::string>& lines,
                                       const std::string& kept) {
    std::vector<std::string> names;
    for (const std::string& line : lines)
        if (!line.empty() && std::find(names.begin(), names.end(), line) == names.end())
            names.push_back(line);
    if (!kept.empty() && std::find(names.begin(), names.end(), kept) == names.end())
        names.insert(names.begin(), kept);
    return names;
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
    for (std::size_t i = 0; i < instance.checks.size() && i < answer.checks.size(); ++i)
        if (answer.checks[i] >= 0 && instance.check_shown[i])
            instance.checks[i] = answer.checks[i] != 0;
    if (answer.choice >= 0 && answer.choice < static_cast<int>(instance.choices.size()))
        instance.choice = answer.choice;
    if (instance.has_names && !answer.names.empty())
        instance.names = cleaned_names(answer.names, instance.kept_name);
    return answer.result == 1 ? 1 : 0;
}

// The grid of rows with two check columns; board rows carry no boxes.
QTableWidget* row_grid(const Instance& instance, QWidget* parent) {
    auto* grid =
        new QTableWidget(static_cast<int>(instance.rows.size()), 1 + instance.check_columns, parent);
    QStringList heads{QString(), QString::fromStdString(instance.column1),
                      QString::fromStdString(instance.column2)};
    grid->setHorizontalHeaderLabels(heads.mid(0, 1 + instance.check_columns));
    for (int r = 0; r < grid->rowCount(); ++r) {
        const Instance::Row& row = instance.rows[static_cast<std::size_t>(r)];
        auto* name = new QTableWidgetItem(QString::fromStdString(row.name));
        name->setFlags(Qt::ItemIsEnabled);
        grid->setItem(r, 0, name);
        for (int c = 1; c <= instance.check_columns; ++c) {
            auto* box = new QTableWidgetItem;
            box->setFlags(row.board ? Qt::ItemIsEnabled
                                    : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            if (!row.board)
                box->setCheckState((c == 1 ? row.first : row.second) ? Qt::Checked : Qt::Unchecked);
            grid->setItem(r, c, box);
        }
    }
    // Every name and heading whole, and the grid wide enough to show all its columns.
    grid->resizeColumnsToContents();
    int width = 2 * grid->frameWidth() + grid->verticalHeader()->sizeHint().width() +
                grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c);
    grid->setMinimumWidth(width);
    return grid;
}

// The check items as list lines, selected as they are checked.
QListWidget* selectable_list(const Instance& instance, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (std::size_t i = 0; i < instance.check_labels.size(); ++i) {
        list->addItem(QString::fromStdString(instance.check_labels[i]));
        list->item(static_cast<int>(i))->setSelected(instance.checks[i]);
    }
    return list;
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
    std::vector<QCheckBox*> checks;
    QListWidget* lines = instance.selectable_lines ? selectable_list(instance, &dialog) : nullptr;
    if (lines)
        layout->addWidget(lines);
    for (std::size_t i = 0; !lines && i < instance.check_labels.size(); ++i) {
        checks.push_back(new QCheckBox(QString::fromStdString(instance.check_labels[i]), &dialog));
        checks.back()->setChecked(instance.checks[i]);
        checks.back()->setVisible(instance.check_shown[i]);
        layout->addWidget(checks.back());
    }
    QComboBox* box = nullptr;
    QButtonGroup* radios = nullptr;
    if (instance.choice_box) {
        box = new QComboBox(&dialog);
        for (const std::string& item : instance.choices)
            box->addItem(QString::fromStdString(item));
        box->setCurrentIndex(instance.choice);
        layout->addWidget(box);
    } else if (!instance.choices.empty()) {
        auto* group = new QGroupBox(&dialog);
        auto* items = new QVBoxLayout(group);
        radios = new QButtonGroup(group);
        for (std::size_t i = 0; i < instance.choices.size(); ++i) {
            auto* radio = new QRadioButton(QString::fromStdString(instance.choices[i]), group);
            radio->setChecked(static_cast<int>(i) == instance.choice);
            radios->addButton(radio, static_cast<int>(i));
            items->addWidget(radio);
        }
        layout->addWidget(group);
    }
    QPlainTextEdit* names = nullptr;
    if (instance.has_names) {
        QStringList lines;
        for (const std::string& name : instance.names)
            lines << QString::fromStdString(name);
        names = new QPlainTextEdit(lines.join('\n'), &dialog);
        layout->addWidget(names);
    }
    QCheckBox* check = nullptr;
    if (instance.has_check_box) {
        check = new QCheckBox(QString::fromStdString(instance.check_caption), &dialog);
        layout->addWidget(check);
    }
    auto* buttons = new QDialogButtonBox(&dialog);
    if (instance.button1.empty())
        buttons->addButton(QDialogButtonBox::Ok);
    else
        buttons->addButton(QString::fromStdString(instance.button1), QDialogButtonBox::AcceptRole);
    if (instance.button2.empty())
        buttons->addButton(QDialogButtonBox::Cancel);
    else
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
        row.second = !row.board && instance.check_columns > 1 &&
                     grid->item(r, 2)->checkState() == Qt::Checked;
    }
    if (result != 1)
        return result;
    for (std::size_t i = 0; i < checks.size(); ++i)
        instance.checks[i] = checks[i]->isChecked();
    for (int i = 0; lines && i < lines->count(); ++i)
        instance.checks[static_cast<std::size_t>(i)] = lines->item(i)->isSelected();
    if (box)
        instance.choice = box->currentIndex();
    if (radios)
        instance.choice = radios->checkedId();
    if (names) {
        std::vector<std::string> lines;
        for (const QString& line : names->toPlainText().split('\n'))
            lines.push_back(line.trimmed().toStdString());
        instance.names = cleaned_names(lines, instance.kept_name);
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

// Captions of a family from its section of a caption file: "Caption", "Label1" ... for the
// lines, "Check1" ... for the check boxes, "Item1" ... for radio items. False when the file
// cannot be read; the built-in texts stay then.
bool load_labels(Instance& instance, const std::string& caption_file) {
    if (!platform::file_readable(caption_file))
        return false;
    try {
        const TMemIniFile ini(caption_file);
        const std::string& section = instance.family;
        instance.caption = ini.ReadString(section, "Caption", instance.caption);
        const auto take = [&](std::vector<std::string>& texts, const char* prefix) {
            for (std::size_t i = 0; i < texts.size(); ++i)
                texts[i] = ini.ReadString(section, prefix + std::to_string(i + 1), texts[i]);
        };
        take(instance.labels, "Label");
        take(instance.check_labels, "Check");
        if (!instance.choice_box)
            take(instance.choices, "Item");
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// A family of edit lines and check boxes with its built-in captions.
void create_form(Instance& instance, const char* family, QWidget* owner, const char* caption,
                 std::vector<std::string> labels, std::vector<std::string> check_labels = {}) {
    create(instance, family, owner);
    instance.caption = caption;
    instance.fields.assign(labels.size(), "");
    instance.labels = std::move(labels);
    instance.checks.assign(check_labels.size(), false);
    instance.check_shown.assign(check_labels.size(), true);
    instance.check_labels = std::move(check_labels);
}

void set_fields(Instance& instance, std::initializer_list<std::string> texts) {
    std::size_t i = 0;
    for (const std::string& text : texts)
        if (i < instance.fields.size())
            instance.fields[i++] = text;
}

void get_fields(const Instance& instance, std::initializer_list<std::string*> texts) {
    std::size_t i = 0;
    for (std::string* text : texts) {
        if (i < instance.fields.size())
            *text = instance.fields[i];
        ++i;
    }
}

void place(Instance& instance, int left, int top) {
    instance.left = left;
    instance.top = top;
}

bool check(const Instance& instance, std::size_t index) {
    return index < instance.checks.size() && instance.checks[index];
}

void set_check(Instance& instance, std::size_t index, bool on) {
    if (index < instance.checks.size())
        instance.checks[index] = on;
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

void SetGenericAskDialogBoxCheckCaption(const std::string& caption) {
    generic_ask.check_caption = caption;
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

// Narrow-path search ------------------------------------------------------------------------------

void CreateFindNarrowParamDefineDialog(QWidget* owner) {
    create_form(narrow_params, "FindNarrowParamDefineDialog", owner, "Narrow-path search",
                {"Lower bound", "Upper bound"});
    narrow_params.column1 = "Search";
    narrow_params.check_columns = 1;
    narrow_params.choices = {"Search the checked layer"};
    narrow_params.choice = 0;
}

bool LoadLabelFindNarrowParamDefineDialog(const std::string& caption_file) {
    const std::string file_item =
        narrow_params.choices.size() > 1 ? narrow_params.choices[1] : std::string();
    if (!load_labels(narrow_params, caption_file))
        return false;
    try {
        const TMemIniFile ini(caption_file);
        narrow_params.column1 =
            ini.ReadString(narrow_params.family, "Column1", narrow_params.column1);
    } catch (const Exception&) {
        return false;
    }
    // The file item's text is the caller's.
    if (narrow_params.choices.size() > 1)
        narrow_params.choices[1] = file_item;
    return true;
}

void SetLocationFindNarrowParamDefineDialog(int left, int top) {
    place(narrow_params, left, top);
}

void SetFindNarrowParamDefineDialog(const std::string& lower, const std::string& upper) {
    set_fields(narrow_params, {lower, upper});
}

void SetFindNarrowParamDefineDialogCaption1(const std::string& text, int flag) {
    narrow_params.choices.resize(1);
    if (flag != 0)
        narrow_params.choices.push_back(text);
}

void AddFindNarrowParamDefineDialog(const std::string& name, int level, int checked) {
    narrow_params.rows.push_back({name, level == 0, level != 0 && checked != 0, false});
}

int ShowModalFindNarrowParamDefineDialog() {
    return show(narrow_params);
}

int GetFindNarrowParamDefineDialogResult() {
    return narrow_params.choice == 1 ? 1 : 2;
}

bool GetFindNarrowParamDefineDialogBool(int row) {
    return row >= 0 && static_cast<std::size_t>(row) < narrow_params.rows.size() &&
           narrow_params.rows[static_cast<std::size_t>(row)].first;
}

void GetFindNarrowParamDefineDialog(std::string& lower, std::string& upper) {
    get_fields(narrow_params, {&lower, &upper});
}

void DeleteFindNarrowParamDefineDialog() {
    remove(narrow_params);
}

// Text of a figure ------------------------------------------------------------------------------

void CreateAddTextDialog(QWidget* owner) {
    create_form(add_text, "AddTextDialog", owner, "Text", {"Height", "Width", "Angle", "Text"},
                {"Option"});
}
bool LoadLabelAddTextDialog(const std::string& caption_file) {
    return load_labels(add_text, caption_file);
}
void SetLocationAddTextDialog(int left, int top) {
    place(add_text, left, top);
}
void SetAddTextDialogEdit(const std::string& height, const std::string& width,
                          const std::string& angle, const std::string& text) {
    set_fields(add_text, {height, width, angle, text});
}
void SetAddTextDialogCheckBox(bool on) {
    set_check(add_text, 0, on);
}
int ShowModalAddTextDialog() {
    return show(add_text);
}
void GetAddTextDialogEdit(std::string& height, std::string& width, std::string& angle,
                          std::string& text) {
    get_fields(add_text, {&height, &width, &angle, &text});
}
void GetAddTextDialogCheckBox(bool& on) {
    on = check(add_text, 0);
}
void DeleteAddTextDialog() {
    remove(add_text);
}

// Offset ----------------------------------------------------------------------------------------

void CreateDefineOffsetParams(QWidget* owner) {
    create_form(offset_params, "DefineOffsetParams", owner, "Offset",
                {"Count", "First distance", "Further distance"}, {"Inside", "Corner arcs"});
}
bool LoadLabelDefineOffsetParams(const std::string& caption_file) {
    return load_labels(offset_params, caption_file);
}
void SetLocationDefineOffsetParams(int left, int top) {
    place(offset_params, left, top);
}
void SetDefineOffsetParamsEdit(const std::string& count, const std::string& distance1,
                               const std::string& distance2) {
    set_fields(offset_params, {count, distance1, distance2});
}
void SetDefineOffsetParamsParam(bool inside, bool corner_arc) {
    set_check(offset_params, 0, inside);
    set_check(offset_params, 1, corner_arc);
}
int ShowModalDefineOffsetParams() {
    return show(offset_params);
}
void GetDefineOffsetParamsEdit(std::string& count, std::string& distance1, std::string& distance2) {
    get_fields(offset_params, {&count, &distance1, &distance2});
}
void GetDefineOffsetParamsParam(bool& inside, bool& corner_arc) {
    inside = check(offset_params, 0);
    corner_arc = check(offset_params, 1);
}
void DeleteDefineOffsetParams() {
    remove(offset_params);
}

// Area hatching ---------------------------------------------------------------------------------

void CreateDefineAreaHatchingParams(QWidget* owner) {
    create_form(hatching_params, "DefineAreaHatchingParams", owner, "Area hatching",
                {"Pitch", "Angle"});
}
bool LoadLabelDefineAreaHatchingParams(const std::string& caption_file) {
    return load_labels(hatching_params, caption_file);
}
void SetDefineAreaHatchingParamsEdit(const std::string& pitch, const std::string& angle) {
    set_fields(hatching_params, {pitch, angle});
}
void SetLocationDefineAreaHatchingParams(int left, int top) {
    place(hatching_params, left, top);
}
int ShowModalDefineAreaHatchingParams() {
    return show(hatching_params);
}
void GetDefineAreaHatchingParamsEdit(std::string& pitch, std::string& angle) {
    get_fields(hatching_params, {&pitch, &angle});
}
void DeleteDefineAreaHatchingParams() {
    remove(hatching_params);
}

// Grid ------------------------------------------------------------------------------------------

void CreateDefineGridInfoDialog(QWidget* owner) {
    create_form(grid_info, "DefineGridInfoDialog", owner, "Grid",
                {"Pitch", "Divisions", "Origin X", "Origin Y"}, {"Keep the origin"});
    grid_info.choices = {"Shown", "Hidden"};
    grid_info.choice = 0;
}
bool LoadDefineGridInfoDialog(const std::string& caption_file) {
    return load_labels(grid_info, caption_file);
}
void SetDefineGridInfoDialogCaption1(const std::string& shown, const std::string& hidden) {
    grid_info.choices = {shown, hidden};
}
void SetDefineGridInfoDialogCheck1(int on) {
    set_check(grid_info, 0, on != 0);
}
void SetLocationDefineGridInfoDialog(int left, int top) {
    place(grid_info, left, top);
}
void SetDefineGridInfoDialogRadio1(int index) {
    grid_info.choice = index == 1 ? 1 : 0;
}
void SetDefineGridInfoDialogEdit(const std::string& pitch, const std::string& divisions,
                                 const std::string& origin_x, const std::string& origin_y) {
    set_fields(grid_info, {pitch, divisions, origin_x, origin_y});
}
int ShowModalDefineGridInfoDialog() {
    return show(grid_info);
}
int GetDefineGridInfoDialogRadio1() {
    return grid_info.choice;
}
void GetDefineGridInfoDialogEdit(std::string& pitch, std::string& divisions, std::string& origin_x,
                                 std::string& origin_y) {
    get_fields(grid_info, {&pitch, &divisions, &origin_x, &origin_y});
}
int GetDefineGridInfoDialogCheck1() {
    return check(grid_info, 0) ? 1 : 0;
}
void DeleteDefineGridInfoDialog() {
    remove(grid_info);
}

// Optimisation ----------------------------------------------------------------------------------

void CreateDefineOptimizeItemDialog(QWidget* owner) {
    create_form(optimize_items, "DefineOptimizeItemDialog", owner, "Optimise", {},
                {"Remove deleted figures", "Join the fill groups again"});
    optimize_items.checks = {true, true};
}
bool LoadLabelDefineOptimizeItemDialog(const std::string& caption_file) {
    return load_labels(optimize_items, caption_file);
}
void SetLocationDefineOptimizeItemDialog(int left, int top) {
    place(optimize_items, left, top);
}
void SetVisibleDefineOptimizeItemDialogCheckbox(int item1, int item2) {
    optimize_items.check_shown = {item1 != 0, item2 != 0};
}
int ShowModalDefineOptimizeItemDialog() {
    return show(optimize_items);
}
void GetDefineOptimizeItemDialog(int& item1, int& item2) {
    const auto chosen = [](std::size_t i) {
        return optimize_items.check_shown[i] && check(optimize_items, i) ? 1 : 0;
    };
    item1 = chosen(0);
    item2 = chosen(1);
}
void DeleteDefineOptimizeItemDialog() {
    remove(optimize_items);
}

// Text property ---------------------------------------------------------------------------------

void CreateDefineTextProperty(QWidget* owner) {
    create_form(text_property, "DefineTextProperty", owner, "Text property", {"Height", "Width"});
    text_property.choice_box = true;
}
bool LoadLabelDefineTextProperty(const std::string& caption_file) {
    return load_labels(text_property, caption_file);
}
void SetLocationDefineTextProperty(int left, int top) {
    place(text_property, left, top);
}
void SetDefineTextPropertyCombobox(const std::string& name) {
    text_property.choices.push_back(name);
}
void SetDefineTextPropertyComboboxIndex(int index) {
    text_property.choice =
        index >= 0 && index < static_cast<int>(text_property.choices.size()) ? index : -1;
}
void SetDefineTextPropertyEdit(const std::string& height, const std::string& width) {
    set_fields(text_property, {height, width});
}
int ShowModalDefineTextProperty() {
    return show(text_property);
}
void GetDefineTextPropertyEdit(std::string& height, std::string& width) {
    get_fields(text_property, {&height, &width});
}
int GetDefineTextPropertyComboBox(std::string& name) {
    const int index = text_property.choice;
    if (index >= 0 && index < static_cast<int>(text_property.choices.size()))
        name = text_property.choices[static_cast<std::size_t>(index)];
    return index;
}
void DeleteDefineTextProperty() {
    remove(text_property);
}

// Font list -------------------------------------------------------------------------------------

void CreateDefineFontList(QWidget* owner) {
    create_form(font_list, "DefineFontList", owner, "Fonts", {"One font name per line"});
    font_list.fields.clear();
    font_list.has_names = true;
}
bool LoadLabelDefineFontList(const std::string& caption_file) {
    return load_labels(font_list, caption_file);
}
void SetDefineFontListFontNames(const std::string& name) {
    font_list.names.push_back(name);
}
void SetDefineFontListVariable(const std::string&, const std::string&, const bool*,
                               const std::string& stroke_font) {
    // The caption file came with the label loader; the list needs only the name that stays.
    font_list.kept_name = stroke_font;
}
void SetLocationDefineFontList(int left, int top) {
    place(font_list, left, top);
}
int ShowModalDefineFontList() {
    return show(font_list);
}
int GetDefineFontListFontNamesSize() {
    return static_cast<int>(font_list.names.size());
}
void GetDefineFontListFontName(const int* index, std::string& name) {
    if (index && *index >= 0 && *index < static_cast<int>(font_list.names.size()))
        name = font_list.names[static_cast<std::size_t>(*index)];
}
void DeleteDefineFontList() {
    remove(font_list);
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
    for (const Instance* instance : {&generic_ask, &file_infos, &input_text, &layer_selection,
                                     &gene_params, &add_text, &offset_params, &hatching_params,
                                     &grid_info, &optimize_items, &text_property, &font_list,
                                     &narrow_params, &grouping_mask})
        if (instance->exists)
            return true;
    return false;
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

void CreateDefineGroupingMask(QWidget* owner) {
    create_form(grouping_mask, "DefineGroupingMask", owner, "Grouping mask", {});
    grouping_mask.selectable_lines = true;
}

bool LoadLabelDefineGroupingMask(const std::string& caption_file) {
    return grouping_mask.exists && load_labels(grouping_mask, caption_file);
}

void SetLocationDefineGroupingMask(int left, int top) {
    grouping_mask.left = left;
    grouping_mask.top = top;
}

void AddDefineGroupingMaskListbox(const std::string& line) {
    if (!grouping_mask.exists)
        return;
    grouping_mask.check_labels.push_back(line);
    grouping_mask.checks.push_back(false);
    grouping_mask.check_shown.push_back(true);
}

int ShowModalDefineGroupingMask() {
    return show(grouping_mask);
}

int GetDefineGroupingMaskListboxCount() {
    return static_cast<int>(grouping_mask.check_labels.size());
}

bool GetDefineGroupingMaskListboxSelectStatus(int index) {
    return index >= 0 && index < GetDefineGroupingMaskListboxCount() &&
           grouping_mask.checks[static_cast<std::size_t>(index)];
}

void DeleteDefineGroupingMask() {
    remove(grouping_mask);
}

} // namespace dialogs
