// Tarsis's text input form, driven as the user would: it shows the caption, the label and the
// default, gives the edited text on OK and leaves the text alone on Cancel.

#include "CAM/text_input_form.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace tarsis;

// Runs act on the form as soon as it is shown modally.
void WhenShown(std::function<void(QDialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        act(*form);
    });
}

TEST(TextInputForm, OkGivesTheEditedTextAndCancelKeepsTheDefault) {
    std::string seen_caption, seen_label, seen_default;
    WhenShown([&](QDialog& form) {
        seen_caption = form.windowTitle().toStdString();
        seen_label = form.findChild<QLabel*>()->text().toStdString();
        auto* edit = form.findChild<QLineEdit*>("Edit1");
        seen_default = edit->text().toStdString();
        edit->setText("89.98");
        form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    std::string text = "90";
    EXPECT_TRUE(InputATextQuery("OriginCross手入力", "OriginCross", text));
    EXPECT_EQ(text, "89.98");
    EXPECT_EQ(seen_caption, "OriginCross手入力");
    EXPECT_EQ(seen_label, "OriginCross");
    EXPECT_EQ(seen_default, "90");

    WhenShown([](QDialog& form) {
        form.findChild<QLineEdit*>("Edit1")->setText("changed");
        form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(InputATextQuery("ポスト番号", "n", text));
    EXPECT_EQ(text, "89.98");
}

} // namespace
