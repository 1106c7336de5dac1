// The numeric bar as the user types into it: points relative to the last point or absolute,
// lengths in inch or millimetre, left-to-right arithmetic, refused entries that keep the bar
// open, arrow-key steps, single values and the history of accepted entries.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "app/numeric_bar.h"
#include "modal_driver.h"

namespace {

// The cases compare with EXPECT_DOUBLE_EQ, so this has to be the very factor the bar uses: a
// rounded 25.4 would be off by about 0.000014 and fail the inch cases.
constexpr double kInch = 25.39998628;

// Sends only the key press, without text, straight to the line edit of the combo box. sendEvent
// returns after the event is handled, so a check on the next line already sees its effect.
void Press(TForm14& bar, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(bar.ComboBox1->lineEdit(), &press);
}

// Types the text into the entry box key by key, as the keyboard delivers it.
void TypeText(TForm14& bar, const std::string& text) {
    for (const QChar c : QString::fromStdString(text)) {
        // The character travels in the event's text, so the key code does not matter. There is one
        // event for each UTF-16 unit: the three UTF-8 bytes of the refused "\xE6\x97\xA5" arrive
        // as a single key press.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(bar.ComboBox1->lineEdit(), &press);
    }
}

// Types each text and presses its key; what the bar answered (1 Ok, 2 Cancel) comes back.
struct Keystroke {
    std::string text;
    // Enter is the default, so a stroke given as text alone means "type it and accept".
    int key = Qt::Key_Return;
};

// ShowModal holds the caller until the bar closes, so the user's part is set up first and plays
// while the bar is shown. The return value alone cannot tell a refusal from a cancel, since both
// end in 2; open_after makes the difference.
int Drive(TForm14& bar, const std::vector<Keystroke>& strokes, bool* open_after = nullptr) {
    ModalDriver<TForm14> user([&](TForm14& shown) {
        for (const Keystroke& stroke : strokes) {
            TypeText(shown, stroke.text);
            Press(shown, stroke.key);
        }
        // Read before the closing Esc below, so it tells whether the strokes themselves closed the
        // bar.
        if (open_after)
            *open_after = shown.isVisible();
        // A refused entry leaves the bar open; without this Esc, ShowModal would not return and
        // the test would hang.
        if (shown.isVisible())
            Press(shown, Qt::Key_Escape);
    });
    return bar.ShowModal();
}

struct EntryCase {
    const char* entry;
    int unit_index; // 0 inch, 1 millimetre
    bool single;
    std::optional<std::pair<double, double>> result; // nullopt: refused, the bar stays open
};

class NumericEntries : public testing::TestWithParam<EntryCase> {};

TEST_P(NumericEntries, GiveThePointOrValueInMillimetres) {
    const EntryCase& c = GetParam();
    TForm14 bar;
    bar.FBaseX = 10;
    bar.FBaseY = 10;
    bar.FUnitIndex = c.unit_index;
    bar.FSingleValue = c.single;
    // -1 is the result of none of the cases, so finding it afterwards proves that a refused entry
    // wrote nothing.
    bar.FResultX = bar.FResultY = -1;
    bool open_after = false;
    const int answer = Drive(bar, {{c.entry}}, &open_after);
    if (!c.result) {
        EXPECT_TRUE(open_after) << c.entry;
        EXPECT_EQ(answer, 2);
        EXPECT_EQ(bar.FResultX, -1);
        EXPECT_TRUE(bar.FHistory.empty());
        return;
    }
    EXPECT_EQ(answer, 1) << c.entry;
    EXPECT_DOUBLE_EQ(bar.FResultX, c.result->first) << c.entry;
    EXPECT_DOUBLE_EQ(bar.FResultY, c.result->second) << c.entry;
    // The history keeps the entry as typed, not as computed: " -2 , 1e1 " is stored with its
    // spaces.
    ASSERT_EQ(bar.FHistory.size(), 1u);
    EXPECT_EQ(bar.FHistory[0], c.entry);
}

// The base is (10, 10). "2+3*4" counts from left to right, (2+3)*4 = 20, and gives x = 10 + 20 =
// 30. "@" makes both numbers absolute, but a coordinate left out still comes from the base, so
// "@3" gives (3, 10). A third number is dropped.
INSTANTIATE_TEST_SUITE_P(
    Points, NumericEntries,
    testing::Values(EntryCase{"3,4", 1, false, {{13, 14}}}, EntryCase{"@3,4", 1, false, {{3, 4}}},
                    EntryCase{",4", 1, false, {{10, 14}}}, EntryCase{"3", 1, false, {{13, 10}}},
                    EntryCase{"@3", 1, false, {{3, 10}}}, EntryCase{"5,", 1, false, {{15, 10}}},
                    EntryCase{" -2 , 1e1 ", 1, false, {{8, 20}}},
                    EntryCase{"2+3*4", 1, false, {{30, 10}}},
                    EntryCase{"@1,2", 0, false, {{kInch, 2 * kInch}}},
                    EntryCase{"1,2,3", 1, false, {{11, 12}}}));

// A single value is not added to the base: "2+3*4" gives 20 here against 30 as a point. Y still
// comes back as the base's 10.
INSTANTIATE_TEST_SUITE_P(Values, NumericEntries,
                         testing::Values(EntryCase{"1", 0, true, {{kInch, 10}}},
                                         EntryCase{"2+3*4", 1, true, {{20, 10}}},
                                         EntryCase{"-0.5", 1, true, {{-0.5, 10}}}));

// The last two are refused only because a single value is asked for; as points, "@" with one
// number and a pair are both accepted.
INSTANTIATE_TEST_SUITE_P(
    Refused, NumericEntries,
    testing::Values(EntryCase{"a", 1, false, {}}, EntryCase{"(1)", 1, false, {}},
                    EntryCase{"\xE6\x97\xA5", 1, false, {}}, EntryCase{"@", 1, false, {}},
                    EntryCase{"D", 1, false, {}}, EntryCase{"D5", 1, false, {}},
                    EntryCase{"3+", 1, false, {}}, EntryCase{"1/0", 1, false, {}},
                    EntryCase{"@5", 1, true, {}}, EntryCase{"1,2", 1, true, {}}));

// Each step starts from the point reached before: "5" and Up lead from (10, 10) to (10, 15), then
// "2" and Right to (12, 15). The step empties the box, so the closing Enter takes that point. The
// history has the newest entry first, and the empty Enter adds none.
TEST(NumericBar, ArrowKeysStepFromTheLastPointAndEnterOnTheEmptyBoxTakesThePointReached) {
    TForm14 bar;
    bar.FBaseX = 10;
    bar.FBaseY = 10;
    std::vector<std::pair<double, double>> marks;
    bar.FOnArrowStep = [&](double* x, double* y) { marks.emplace_back(*x, *y); };
    bool open_after = false;
    // Enter on the empty box before any step does nothing.
    EXPECT_EQ(Drive(bar, {{"", Qt::Key_Return}}, &open_after), 2);
    EXPECT_TRUE(open_after);
    std::string box_after_step = "?";
    ModalDriver<TForm14> user([&](TForm14& shown) {
        TypeText(shown, "5");
        Press(shown, Qt::Key_Up);
        box_after_step = shown.EntryText();
        TypeText(shown, "2");
        Press(shown, Qt::Key_Right);
        Press(shown, Qt::Key_Return);
    });
    ASSERT_EQ(bar.ShowModal(), 1);
    EXPECT_EQ(box_after_step, "");
    EXPECT_EQ(marks, (std::vector<std::pair<double, double>>{{10, 15}, {12, 15}}));
    EXPECT_DOUBLE_EQ(bar.FResultX, 12);
    EXPECT_DOUBLE_EQ(bar.FResultY, 15);
    EXPECT_EQ(bar.FHistory, (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(bar.FDirection, TForm14::kNoDirection);
}

TEST(NumericBar, ValuePromptsAndTheNoStepFlagLeaveTheArrowsToTheBox) {
    for (const bool single : {true, false}) {
        TForm14 bar;
        bar.FSingleValue = single;
        // Set opposite to FSingleValue, so each pass has just one of the two conditions to keep
        // the arrows from stepping.
        bar.FNoArrowSteps = !single;
        int steps = 0;
        bar.FOnArrowStep = [&](double*, double*) { ++steps; };
        bool open_after = false;
        Drive(bar, {{"5", Qt::Key_Up}}, &open_after);
        EXPECT_TRUE(open_after);
        EXPECT_EQ(steps, 0);
        EXPECT_TRUE(bar.FHistory.empty());
    }
}

TEST(NumericBar, EscCancelsAValidEntryAndEmptyIsZeroAcceptsOnce) {
    TForm14 bar;
    bar.FResultX = 7;
    EXPECT_EQ(Drive(bar, {{"3", Qt::Key_Escape}}), 2);
    EXPECT_EQ(bar.FResultX, 7);
    bar.FSingleValue = true;
    bar.FEmptyIsZero = true;
    EXPECT_EQ(Drive(bar, {{"x", Qt::Key_Return}}), 1);
    EXPECT_EQ(bar.FResultX, 0);
    EXPECT_FALSE(bar.FEmptyIsZero);
    bool open_after = false;
    // The same keys as in the accepted run, but the flag was cleared by that run, so the bar now
    // stays open.
    Drive(bar, {{"x", Qt::Key_Return}}, &open_after);
    EXPECT_TRUE(open_after);
}

TEST(NumericBar, AcceptedEntriesLeadTheDropDownListAtTheNextUse) {
    TForm14 bar;
    ASSERT_EQ(Drive(bar, {{"1,1"}}), 1);
    ASSERT_EQ(Drive(bar, {{"@2,2"}}), 1);
    ASSERT_EQ(bar.ComboBox1->count(), 2);
    EXPECT_EQ(bar.ComboBox1->itemText(0).toStdString(), "@2,2");
    EXPECT_EQ(bar.ComboBox1->itemText(1).toStdString(), "1,1");
    // The Ok button accepts as Enter does.
    ModalDriver<TForm14> user([](TForm14& shown) {
        TypeText(shown, "4");
        ClickAt(shown.Button1, shown.Button1->rect().center());
    });
    ASSERT_EQ(bar.ShowModal(), 1);
    EXPECT_EQ(bar.FHistory.front(), "4");
}

} // namespace
