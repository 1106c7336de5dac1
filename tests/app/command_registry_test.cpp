// The command table: a row's fields become its action in the action list, names find the
// actions, a name given twice is refused, and every action of the main window comes from the
// table, so menus, tool bars and definition files find each one by its name. The command objects
// the registry keeps are found again by the type they were kept as.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/commands/command_registry.h"
#include "shell_fixture.h"

namespace {

TEST(CommandRegistry, TheRowBecomesAnActionOfTheListThatRunsItsCommand) {
    TComponent owner(nullptr);
    TActionList list(&owner);
    CommandRegistry registry(owner, list);
    int runs = 0;
    const struct {
        const char* name;
        unsigned state;
        bool enabled, visible, checked;
    } cases[] = {
        {"Plain", 0, true, true, false},
        {"Disabled", kCommandDisabled, false, true, false},
        {"HiddenChecked", kCommandHidden | kCommandChecked, true, false, true},
    };
    for (const auto& c : cases) {
        TAction* action = registry.Add(
            {c.name, "Caption", "Hint", "Category", 3, 7, [&](TObject*) { ++runs; }, "prompt",
             c.state});
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->Name(), c.name);
        EXPECT_EQ(action->Caption, "Caption");
        EXPECT_EQ(action->Hint, "Hint");
        EXPECT_EQ(action->Category, "Category");
        EXPECT_EQ(action->Tag(), 3);
        EXPECT_EQ(action->ImageIndex, 7);
        EXPECT_EQ(action->HelpKeyword, "prompt");
        EXPECT_EQ(action->Enabled, c.enabled) << c.name;
        EXPECT_EQ(action->Visible, c.visible) << c.name;
        EXPECT_EQ(action->Checked, c.checked) << c.name;
        EXPECT_EQ(action->ActionList(), &list);
        EXPECT_EQ(registry.Find(c.name), action);
        EXPECT_EQ(&registry.Get(c.name), action);
    }
    EXPECT_EQ(list.ActionCount(), 3);
    // A disabled action does not run; the others run their command.
    for (const auto& c : cases)
        registry.Get(c.name).Execute();
    EXPECT_EQ(runs, 2);
}

TEST(CommandRegistry, UnknownAndRepeatedNamesAreRefused) {
    TComponent owner(nullptr);
    TActionList list(&owner);
    CommandRegistry registry(owner, list);
    registry.Add({"Once", "", "", "", 0, -1, nullptr});
    EXPECT_THROW(registry.Add({"Once", "", "", "", 0, -1, nullptr}), std::logic_error);
    EXPECT_EQ(list.ActionCount(), 1);
    EXPECT_EQ(registry.Find("Missing"), nullptr);
    EXPECT_THROW(registry.Get("Missing"), std::out_of_range);
}

struct FirstFamily : Command {
    int value = 1;
};
struct SecondFamily : Command {};
struct RepeatedFamily : Command {};

TEST(CommandRegistry, KeptObjectsAreFoundByTheirTypeOnceEach) {
    TComponent owner(nullptr);
    TActionList list(&owner);
    CommandRegistry registry(owner, list);
    FirstFamily& first = registry.Keep(std::make_unique<FirstFamily>());
    SecondFamily& second = registry.Keep(std::make_unique<SecondFamily>());
    registry.Keep(std::make_unique<RepeatedFamily>());
    registry.Keep(std::make_unique<RepeatedFamily>());
    EXPECT_EQ(&registry.Family<FirstFamily>(), &first);
    EXPECT_EQ(registry.Family<FirstFamily>().value, 1);
    EXPECT_EQ(&registry.Family<SecondFamily>(), &second);
    // A type kept twice has no one answer; one never kept has none at all.
    EXPECT_THROW(registry.Family<RepeatedFamily>(), std::logic_error);
    EXPECT_THROW(registry.Family<Command>(), std::out_of_range);
    EXPECT_EQ(registry.FindFamily<Command>(), nullptr);
    EXPECT_EQ(registry.FindFamily<SecondFamily>(), &second);
}

TEST(CommandRegistry, EveryActionOfTheWindowIsARowFoundByItsName) {
    ShellFixture shell;
    auto form = shell.NewWindow();
    const int count = form->ActionManager1->ActionCount();
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        TAction* action = form->ActionManager1->Actions(i);
        EXPECT_EQ(form->Action(action->Name()), action) << action->Name();
        EXPECT_TRUE(static_cast<bool>(action->OnExecute)) << action->Name();
    }
    EXPECT_EQ(form->FileExit, form->Action("FileExit"));
    EXPECT_EQ(form->ActionForAuxialDllFunction, form->Action("ActionForAuxialDllFunction"));
    EXPECT_EQ(form->Action("NoSuchCommand"), nullptr);
}

} // namespace
