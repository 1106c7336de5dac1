/*
 * Asks the user for one line of text, either through a modal form built for each question or
 * through an installed answer function. InputATextQuery chooses between the two on each call, and
 * SetTextQuery changes the process-wide function it looks at.
 */
#include "CAM/text_input_form.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tarsis {

namespace {

// Built on first use and empty at that point, which means the form is shown.
TTextQuery& replacement() {
    static TTextQuery query;
    return query;
}

bool show_form(const std::string& caption, const std::string& label, std::string& text) {
    QDialog form(QApplication::activeWindow());
    form.setObjectName("Form19");
    form.setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(&form);
    auto* prompt = new QLabel(QString::fromStdString(label), &form);
    auto* edit = new QLineEdit(QString::fromStdString(text), &form);
    edit->setObjectName("Edit1");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
    layout->addWidget(prompt);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    if (form.exec() != QDialog::Accepted)
        return false;
    // Written only after OK, so a cancelled form leaves the caller's text as it was.
    text = edit->text().toStdString();
    return true;
}

} // namespace

bool InputATextQuery(const std::string& caption, const std::string& label, std::string& text) {
    if (replacement())
        return replacement()(caption, label, text);
    return show_form(caption, label, text);
}

TTextQuery SetTextQuery(TTextQuery query) {
    // The swap leaves the former function in query, so a caller can pass the result back later to
    // restore it.
    std::swap(query, replacement());
    return query;
}

} // namespace tarsis
