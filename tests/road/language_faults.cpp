#include "language_faults.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <set>

namespace road {

namespace {

bool IsJapaneseScript(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || // punctuation, kana
           (c >= 0x4E00 && c <= 0x9FFF) || // kanji
           (c >= 0xFF01 && c <= 0xFF9F);   // full-width forms, half-width kana
}

// Words that both interfaces show as they are: the suite's and the machines' names, file
// formats, units, axes, connectors and the codes of the machine's settings files.
const std::set<QString>& SharedWords() {
    static const std::set<QString> words = {
        // the suite and its makers
        "lumora", "tarsis", "oculon", "drvsetup", "veltris", "qxpath", "plexam", "auxdev",
        "auxtest", "simplan", "rectiform", "consolette",
        // machine lines and modes
        "cam", "mosaic", "selfrun", "bench", "hlm", "krusb", "grbl",
        // formats and standards
        "gerber", "dxf", "excellon", "jpeg", "jpg", "png", "bmp", "tiff", "avi", "vlt", "pvlt",
        "vlpt", "trace", "pad", "dos", "ini", "cnd", "cdm", "sys", "eof", "apl", "usb", "led",
        "atc", "pcb", "udev", "polkit", "pkexec", "linux", "debian", "kicad", "eagle",
        "altium", "protel", "orcad", "zuken", "pads", "accel", "tango", "circuitmaker",
        "traxmaker", "ewb", "opuser", "winpcb", "cadlus", "pws",
        // units
        "inch", "mil", "rpm", "pixel", "pulse", "min", "sec", "mm/min",
        // the settings' own names
        "origincross", "productno", "proc", "pcnativ", "qy",
        // Qt's own texts that its Japanese translation keeps
        "ok"};
    return words;
}

// Widgets whose texts are the user's own data: the file dialog's files and folders, the
// layer tree's boards and layers, edits and memos with typed or read values.
bool IsDataWidget(const QJsonObject& text) {
    // Grid1: the tool tables, whose tool names are the machine line's settings.
    static const std::set<QString> names = {"fileNameEdit", "lookInCombo", "listView",
                                            "treeView",     "sidebar",     "TreeView1",
                                            "Memo1",        "Label11",     "Grid1"};
    static const std::set<QString> classes = {"QLineEdit", "QPlainTextEdit", "QTextEdit",
                                              "QSpinBox", "QDoubleSpinBox"};
    return names.count(text.value("name").toString()) > 0 ||
           classes.count(text.value("class").toString()) > 0;
}

// A token that is data rather than a word: a path, a file or identifier, a number with its
// unit, a code.
bool IsDataToken(const QString& token) {
    static const QRegularExpression data(R"(([/\\_@]|\.[A-Za-z]|\d))");
    return data.match(token).hasMatch();
}

} // namespace

bool HoldsJapanese(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (IsJapaneseScript(c))
            return true;
    return false;
}

bool UntranslatedEnglish(const QString& text) {
    // The suite's own names, and the names of the fonts the font list offers.
    static const QStringList names = {"QX Path",     "Veltris Oculon", "Veltris Software",
                                      "Arial",       "Century",        "Times New Roman",
                                      "DejaVu Sans", "IPAGothic"};
    if (HoldsJapanese(text) || names.contains(text.trimmed()))
        return false;
    static const QRegularExpression spaces(R"([\s,;:()\[\]"'=<>|+*!?]+)");
    for (const QString& token : text.split(spaces, Qt::SkipEmptyParts)) {
        if (IsDataToken(token))
            continue;
        static const QRegularExpression word(R"([A-Za-z]{3,})");
        auto words = word.globalMatch(token);
        while (words.hasNext()) {
            const QString found = words.next().captured(0).toLower();
            if (SharedWords().count(found) == 0)
                return true;
        }
    }
    return false;
}

std::vector<TextFault> LanguageFaults(const QString& where, const QJsonArray& texts,
                                      const Language& language, const QStringList& data) {
    std::vector<TextFault> faults;
    for (const QJsonValue& value : texts) {
        const QJsonObject text = value.toObject();
        const QString shown = text.value("text").toString();
        if (IsDataWidget(text) || data.contains(shown))
            continue;
        const QString what = text.value("kind").toString() + " " + text.value("class").toString() +
                             " " + text.value("name").toString() + ": \"" + shown + "\"";
        if (!language.japanese && HoldsJapanese(shown))
            faults.push_back({where, what + " is Japanese in the English interface"});
        if (language.japanese && UntranslatedEnglish(shown))
            faults.push_back({where, what + " is English in the Japanese interface"});
        if (!text.value("fits").toBool(true))
            faults.push_back({where, what + " is wider than its widget"});
    }
    return faults;
}

} // namespace road
