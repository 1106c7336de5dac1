// The Information menu's commands driven as a user drives them: points and objects picked in
// the view, the right button turning the measuring command to angles, Esc ending each command;
// the values checked in the window the command fills.

#include <gtest/gtest.h>

#include "support/scoped_env.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

#include "app/distance_view.h"
#include "app/element_measuring_window.h"
#include "app/information_window.h"
#include "dialog_test_support.h"
#include "edit_command_driver.h"
#include "platform/dialogs/dialogs.h"
#include "view_document_fixture.h"

namespace {

class InformationCommands : public ViewDocumentTest {
protected:
    void SetUp() override {
        ViewDocumentTest::SetUp();
        UseUnit(1);
    }
    // An entry of the unit box (0 inch, 1 millimetre), as the user chooses it.
    void UseUnit(int unit) {
        ASSERT_EQ(form->ComboBox1->Items().Count(), 2);
        form->ComboBox1->SetItemIndex(unit);
        form->ComboBox1Select(form->ComboBox1);
    }
    void UseInch() { UseUnit(0); }
    // The values of the distance window: caption, three labels, three values.
    std::vector<std::string> distance_texts;
    std::function<void()> ReadDistanceWindow() {
        return [this] { distance_texts = dialogs::InforDistanceDialogTexts(); };
    }
};

TEST_F(InformationCommands, DistanceOfTwoPointsInTheDisplayUnit) {
    struct Case {
        const char* what;
        bool inch;
        point2 first, second;
        std::vector<std::string> values; // distance, dx, dy
    };
    const Case cases[] = {
        {"millimetres", false, {0, 0}, {3, -4}, {"5.000", "3.000", "4.000"}},
        {"one point twice", false, {2, 2}, {2, 2}, {"0.000", "0.000", "0.000"}},
        {"inch", true, {0, 0}, {25.39998628, 0}, {"1.000", "1.000", "0.000"}},
    };
    for (const Case& c : cases) {
        if (c.inch)
            UseInch();
        distance_texts.clear();
        EditCommandDriver driver(*form);
        driver.Click(c.first).Click(c.second).During(ReadDistanceWindow()).Escape();
        form->RunAction(form->Action("Dist2Points"));
        EXPECT_TRUE(driver.Finished()) << c.what;
        ASSERT_EQ(distance_texts.size(), 7u) << c.what;
        EXPECT_EQ(std::vector<std::string>(distance_texts.begin() + 4, distance_texts.end()),
                  c.values)
            << c.what;
        EXPECT_TRUE(dialogs::InforDistanceDialogTexts().empty()) << "the window goes with it";
        EXPECT_TRUE(db().cross_marks.empty()) << "the marks 1 and 2 go with it";
        EXPECT_FALSE(form->Action("Dist2Points")->Checked);
    }
}

TEST_F(InformationCommands, DistanceOfTwoObjectsSelectedBeforeIsMeasuredAtOnce) {
    AddLine({{0, 0}, {10, 0}});
    AddLine({{0, 3}, {10, 3}});
    Select(0);
    Select(1);
    EditCommandDriver driver(*form);
    driver.During(ReadDistanceWindow()).Escape();
    form->RunAction(form->Action("InfoDistance"));
    EXPECT_TRUE(driver.Finished());
    ASSERT_EQ(distance_texts.size(), 7u);
    EXPECT_EQ(distance_texts[4], "3.000");
    EXPECT_EQ(distance_texts[5], "3.000") << "lines without pen: the clearance is the distance";
    EXPECT_EQ(distance_texts[6], "");
    EXPECT_TRUE(Selected().empty());
}

TEST_F(InformationCommands, DistanceOfTwoPickedObjects) {
    AddLine({{0, 0}, {10, 0}});
    AddLine({{0, -2}, {10, -2}});
    EditCommandDriver driver(*form);
    driver.Click({5, 0}).Click({5, -2}).During(ReadDistanceWindow()).Escape();
    form->RunAction(form->Action("InfoDistance"));
    EXPECT_TRUE(driver.Finished());
    ASSERT_EQ(distance_texts.size(), 7u);
    EXPECT_EQ(distance_texts[4], "2.000");
}

TEST_F(InformationCommands, MeasuringWindowShowsAnElementThenTheAngleOfTwoLines) {
    AddLine({{0, 0}, {10, 0}});
    AddLine({{20, 0}, {20, 10}});
    std::string kind, start, angle;
    bool shown_during = false;
    EditCommandDriver driver(*form);
    driver.Click({5, 0})
        .During([&] {
            shown_during = Form20 && Form20->isVisible();
            kind = Form20->Edit(4)->text().toStdString();
            start = Form20->Edit(7)->text().toStdString();
        })
        .RightClick() // the angle of two lines
        .Click({5, 0})
        .Click({20, 5})
        .During([&] { angle = Form20->Edit(1)->text().toStdString(); })
        .Escape();
    form->RunAction(form->Action("ViewElement"));
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(shown_during);
    EXPECT_EQ(kind, "Line segment") << "the texts of the English caption file";
    EXPECT_EQ(start, " (0.000, 0.000)");
    EXPECT_TRUE(angle == "90.00000" || angle == "270.00000") << angle;
    EXPECT_EQ(Form20, nullptr);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(InformationCommands, ObjectsSelectedBeforeAreListedOnceInTheInformationWindow) {
    AddLine({{0, 0}, {10, 0}});
    Select(0);
    std::vector<std::string> rows;
    ScopedUser user(ScopedUser::For<TForm3>([&](TForm3& window) {
        for (int r = 0; r < window.RowCount(); ++r)
            rows.push_back(window.Cell(0, r));
        window.reject();
    }));
    form->RunAction(form->Action("ViewElements"));
    ASSERT_GE(rows.size(), 3u);
    // The listing in the texts of the English caption file.
    EXPECT_EQ(rows[2], "1 objects were found.");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Line length : 10.000"), rows.end());
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(form->Action("ViewElements")->Checked);
}

TEST_F(InformationCommands, SystemAndHeaderInformation) {
    std::vector<std::string> rows;
    ScopedUser user(ScopedUser::For<TForm3>([&](TForm3& window) {
        rows.clear();
        for (int r = 0; r < window.RowCount(); ++r)
            rows.push_back(window.Cell(0, r));
        window.reject();
    }));
    form->RunAction(form->Action("ViewSystemInformations"));
    ASSERT_EQ(rows.size(), 14u) << "13 lines and the empty last row";
    EXPECT_EQ(rows[0], "System information");
    EXPECT_EQ(rows[1].rfind("OS : ", 0), 0u);

    // A document never saved has no header: only the message, in the user's language.
    for (const auto& [locale, text] :
         {std::pair{"C", "No document file is open"},
          std::pair{"ja_JP.UTF-8", "読み込んでいるファイルはありません"}}) {
        testing_support::ScopedEnv language("LC_ALL", locale);
        rows.clear();
        form->RunAction(form->Action("ViewHeaderInfo"));
        EXPECT_TRUE(rows.empty());
        ASSERT_FALSE(shell.services.messages().empty());
        EXPECT_EQ(shell.services.messages().back().text, text);
    }
}

TEST(InformationWindowPlace, DialogsStayInTheWorkArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        int x, y;
        int expected_x, expected_y;
    };
    const int right = area.left() + area.width(), bottom = area.top() + area.height();
    const Case cases[] = {
        {"inside", area.left() + 10, area.top() + 10, area.left() + 10, area.top() + 10},
        {"past the right", right - 50, area.top() + 10, right - 100, area.top() + 10},
        {"past the bottom", area.left() + 10, bottom - 20, area.left() + 10, bottom - 80},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        FitDialogInWorkArea(x, y, 0, 0, 100, 80);
        EXPECT_EQ(x, c.expected_x) << c.what;
        EXPECT_EQ(y, c.expected_y) << c.what;
    }
}

} // namespace
