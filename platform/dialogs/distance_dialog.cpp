// The distance window of the measuring commands: a small tool window with three read-only
// values under their labels. It lives from its creation to its deletion and is shown without
// modality, so the command that fills it goes on picking in the view.

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <memory>

#include "platform/dialogs/dialogs.h"

namespace dialogs {
namespace {

// Keeps one window behind a file-wide pointer, which is null before the create call and after the
// delete call. The other functions test that pointer first, so without a window they do nothing or
// answer false or an empty list. Captions, labels and values go straight into the Qt widgets,
// which hold the only copy of the texts, and the text reader takes them back from there. Showing
// is a separate step, so the window can be filled, sized and placed before it appears.
struct DistanceWindow {
    QDialog window;
    std::array<QLabel*, 3> labels{};
    std::array<QLineEdit*, 3> values{};

    explicit DistanceWindow(QWidget* owner) : window(owner, Qt::Tool) {
        auto* layout = new QFormLayout(&window);
        // The window is the parent of these widgets and deletes them, so the arrays hold plain
        // pointers that stay valid as long as the window does.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            labels[i] = new QLabel(&window);
            values[i] = new QLineEdit(&window);
            values[i]->setReadOnly(true);
            layout->addRow(labels[i], values[i]);
        }
        window.resize(240, 116);
    }
};

std::unique_ptr<DistanceWindow> distance;

} // namespace

void CreateInforDistanceDialog(QWidget* owner) {
    // A second create replaces the earlier window, and its texts and position go with it.
    distance = std::make_unique<DistanceWindow>(owner);
}

void SetHeightInforDistanceDialog(int height) {
    if (!distance)
        return;
    // Two rows at the short height: the third is hidden.
    const bool third = height > 100;
    // Hiding keeps the text, so the third row's label and value are still set and read back at the
    // short height.
    distance->labels[2]->setVisible(third);
    distance->values[2]->setVisible(third);
    distance->window.resize(distance->window.width(), height);
}

void SetInforDistanceDialogCaption(const std::string& caption) {
    if (distance)
        distance->window.setWindowTitle(QString::fromStdString(caption));
}

void SetInforDistanceDialogLabel(const std::string& label1, const std::string& label2,
                                 const std::string& label3) {
    if (!distance)
        return;
    const std::array<const std::string*, 3> texts{&label1, &label2, &label3};
    for (std::size_t i = 0; i < texts.size(); ++i)
        distance->labels[i]->setText(QString::fromStdString(*texts[i]));
}

void GetInforDistanceDialogSize(DistanceRect& rect) {
    if (!distance)
        return;
    const QRect r = distance->window.frameGeometry();
    // QRect's own right() is left + width - 1, so the edges are computed from the size to lie one
    // past the frame: left 100 and width 240 give 340, not 339. Without a window the caller's rect
    // stays unchanged.
    rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void SetLocationInforDistanceDialog(int x, int y) {
    if (distance)
        distance->window.move(x, y);
}

bool GetInforDistanceDialogStatus() {
    return distance && distance->window.isVisible();
}

void BringFrontInforDistanceDialog() {
    if (distance && distance->window.isVisible())
        distance->window.raise();
}

void ShowInforDistanceDialog() {
    if (distance)
        distance->window.show();
}

void SetInforDistanceDialogEdit(const std::string& text1, const std::string& text2,
                                const std::string& text3) {
    if (!distance)
        return;
    const std::array<const std::string*, 3> texts{&text1, &text2, &text3};
    for (std::size_t i = 0; i < texts.size(); ++i)
        distance->values[i]->setText(QString::fromStdString(*texts[i]));
}

std::vector<std::string> InforDistanceDialogTexts() {
    std::vector<std::string> texts;
    if (!distance)
        return texts;
    // With a window the list has seven texts: the title, three labels, then three values.
    texts.push_back(distance->window.windowTitle().toStdString());
    for (const QLabel* label : distance->labels)
        texts.push_back(label->text().toStdString());
    for (const QLineEdit* value : distance->values)
        texts.push_back(value->text().toStdString());
    return texts;
}

void DeleteInforDistanceDialog() {
    distance.reset();
}

} // namespace dialogs
