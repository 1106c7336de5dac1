// The condition management number of the DOS import: "0" at first, a number from 0 to 9 closes
// the dialog, any other text is refused with its message and the dialog stays open.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "app/dos_number_dialog.h"
#include "dialog_test_support.h"
#include "platform/user_services.h"

namespace {

TEST(DosNumberDialog, OnlyANumberFromZeroToNineIsTaken) {
    struct Case {
        const char* typed;
        int result;
        const char* message; // nullptr: none
        const char* caption;
    };
    const Case cases[] = {
        {"3", 1, nullptr, ""},
        {" 9 ", 1, nullptr, ""},
        {"12", 0, "Message 20511", "Error"},
        {"-1", 0, "Message 20511", "Error"},
        {"ab", 0, "Message 40220", ""},
        {"", 0, "Message 40220", ""},
    };
    for (const Case& c : cases) {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        TIDD_MANAGE dialog;
        std::string first_text;
        bool open_after_ok = false;
        ScopedUser user([&](QDialog& shown) {
            auto& form = dynamic_cast<TIDD_MANAGE&>(shown);
            first_text = form.IDC_EDIT1->text().toStdString();
            form.IDC_EDIT1->setText(c.typed);
            form.Button1->click();
            open_after_ok = form.result() == 0;
            if (open_after_ok)
                form.Button2->click();
            return form.result();
        });
        const int answer = dialog.ShowModal();
        EXPECT_EQ(first_text, "0") << c.typed;
        EXPECT_EQ(open_after_ok, c.result == 0) << c.typed;
        EXPECT_EQ(answer, c.result == 1 ? 1 : 2) << c.typed;
        if (c.message) {
            ASSERT_EQ(services.messages().size(), 1u) << c.typed;
            EXPECT_EQ(services.messages()[0].text, c.message) << c.typed;
            EXPECT_EQ(services.messages()[0].caption, c.caption) << c.typed;
        } else {
            EXPECT_TRUE(services.messages().empty()) << c.typed;
            EXPECT_EQ(dialog.Number, std::stoi(c.typed)) << c.typed;
        }
    }
}

} // namespace
