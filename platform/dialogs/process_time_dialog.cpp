// The process-time window of the machining command: a small stay-on-top window that shows the
// estimate's working while the machining paths are timed (the pattern of each path, its
// rapid and machining times, what remains, and the speeds). It lives from its creation to its
// deletion and is shown without modality.

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <array>
#include <cstdio>
#include <memory>

#include "platform/dialogs/dialogs.h"

namespace dialogs {
namespace {

// The rows in the window's order: label, unit.
constexpr std::array<std::array<const char*, 2>, kProcessTimeFields> kRows{{
    {"パターンハンドル", ""},
    {"パターンインデックス", ""},
    {"推定上げ下げ時間", "秒"},
    {"推定空送時間", "秒"},
    {"推定加工時間", "秒"},
    {"加工速度", "mm/秒"},
    {"空送速度", "mm/秒"},
    {"推定加工時間残", "秒"},
}};

// Shows the estimate in a grid of value labels that are addressed by ProcessTimeField. One
// file-wide pointer holds the window between the create and delete calls, and the other functions
// do nothing or answer empty or false while it is null. Numbers are turned into text on the way
// in, so the labels keep only the rounded form, and the text reader returns exactly that.
struct ProcessTimeWindow {
    QDialog window;
    std::array<QLabel*, kProcessTimeFields> values{};

    explicit ProcessTimeWindow(QWidget* owner)
        : window(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
        window.setWindowTitle(QString::fromUtf8("推定加工時間"));
        auto* layout = new QGridLayout(&window);
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            // Four rows in two blocks, each block three columns wide for name, value and unit.
            // Item 5, the machining speed, lands in row 1 with its name in column 3, its value in
            // column 4 and its unit in column 5.
            const int row = static_cast<int>(i % 4), column = static_cast<int>(i / 4) * 3;
            layout->addWidget(new QLabel(QString::fromUtf8(kRows[i][0]), &window), row, column);
            values[i] = new QLabel(&window);
            values[i]->setMinimumWidth(60);
            values[i]->setFrameShape(QFrame::Panel);
            values[i]->setFrameShadow(QFrame::Sunken);
            layout->addWidget(values[i], row, column + 1);
            layout->addWidget(new QLabel(QString::fromUtf8(kRows[i][1]), &window), row, column + 2);
        }
        window.resize(419, 92);
    }

    void Set(ProcessTimeField field, const std::string& text) {
        // The enum value is used directly as the index, so ProcessTimeField and kRows must keep
        // the same order, or values appear beside the wrong names.
        values[static_cast<std::size_t>(field)]->setText(QString::fromStdString(text));
    }
};

std::unique_ptr<ProcessTimeWindow> process_time;

std::string seconds_text(double seconds) {
    char text[32];
    // Pads to at least five characters with two decimals: 3.14159 becomes " 3.14" with a leading
    // space, and 123.456 becomes "123.46". Readers of the field get the padding too. Text beyond
    // 31 characters is cut, not overrun.
    std::snprintf(text, sizeof text, "%5.2f", seconds);
    return text;
}

} // namespace

void CreateProcessTimeDialog(QWidget* owner) {
    process_time = std::make_unique<ProcessTimeWindow>(owner);
}

void SetLocationProcessTimeDialog(int left, int top) {
    if (process_time)
        process_time->window.move(left, top);
}

void ShowProcessTimeDialog() {
    // The visibility test lets the caller repeat this for each path without showing the window
    // again.
    if (process_time && !process_time->window.isVisible())
        process_time->window.show();
}

void SetProcessTimeDialogSpeeds(double machining, double rapid) {
    if (!process_time)
        return;
    // Speeds go through the same formatter as the times; the unit stands in its own label.
    process_time->Set(ProcessTimeField::MachiningSpeed, seconds_text(machining));
    process_time->Set(ProcessTimeField::RapidSpeed, seconds_text(rapid));
}

void SetProcessTimeDialogElement(int pattern, int index, double remaining, double rapid,
                                 double machining) {
    if (!process_time)
        return;
    process_time->Set(ProcessTimeField::Pattern, std::to_string(pattern));
    process_time->Set(ProcessTimeField::Index, std::to_string(index));
    // Remaining comes first among the three times here, unlike the window's order, and since all
    // are doubles the compiler would not notice a swap.
    process_time->Set(ProcessTimeField::Remaining, seconds_text(remaining));
    process_time->Set(ProcessTimeField::Rapid, seconds_text(rapid));
    process_time->Set(ProcessTimeField::Machining, seconds_text(machining));
}

void SetProcessTimeDialogTotal(double seconds) {
    // Shares its field with the remaining time, so a later element call overwrites the total.
    if (process_time)
        process_time->Set(ProcessTimeField::Remaining, seconds_text(seconds));
}

bool GetProcessTimeDialogStatus() {
    return process_time && process_time->window.isVisible();
}

std::string ProcessTimeDialogText(ProcessTimeField field) {
    // An empty result does not prove the window is missing: a field that has not been set yet
    // reads as empty too.
    return process_time
               ? process_time->values[static_cast<std::size_t>(field)]->text().toStdString()
               : std::string();
}

void DeleteProcessTimeDialog() {
    process_time.reset();
}

} // namespace dialogs
