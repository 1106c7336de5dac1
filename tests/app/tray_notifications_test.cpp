// The main window's task-tray icon: shown with its hint and hidden again, balloons whose kind
// picks the picture (an unknown kind none), and the balloon cleared. The offscreen desktop has
// no tray, so the icon's own state is what the test reads. The same through the host API's
// exports, which the program file offers its plug-ins; and the icon of the CAM modes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <set>

#include "app/host_api/host_api.h"
#include "app/tray_notifications.h"
#include "shell_fixture.h"

namespace {

using TrayNotifications = StartedWindowTest;

TEST_F(TrayNotifications, TheIconIsShownWithItsHintAndHiddenAgain) {
    TTrayIcon& icon = *form_->TrayIcon1;
    EXPECT_FALSE(icon.Visible());
    // An icon index of -1 means that no image has been picked from a list.
    EXPECT_EQ(icon.IconIndex, -1);
    form_->Tray->ShowIcon("Into CAM Mode");
    EXPECT_TRUE(icon.Visible());
    EXPECT_EQ(icon.Hint(), "Into CAM Mode");
    form_->Tray->HideIcon();
    EXPECT_FALSE(icon.Visible());
}

TEST_F(TrayNotifications, TheBalloonKindPicksItsPicture) {
    // Kinds 0 to 3 map to the four flags. The values just outside, 4 and -1, must fall back to
    // bfNone, but the balloon still appears with its texts.
    struct Case {
        int kind;
        TBalloonFlags flags;
    } const cases[] = {{0, bfNone},  {1, bfInfo}, {2, bfWarning},
                       {3, bfError}, {4, bfNone}, {-1, bfNone}};
    TTrayIcon& icon = *form_->TrayIcon1;
    form_->Tray->ShowIcon("progress");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The counter is read anew for each case, so the check means exactly one showing per call,
        // whatever came before. Titles carry the kind, so a text left over from the previous case
        // would be noticed.
        const int shows = icon.BalloonShows();
        form_->Tray->ShowBalloon(c.kind, "title " + std::to_string(c.kind), "text");
        EXPECT_EQ(icon.BalloonFlags, c.flags);
        EXPECT_EQ(icon.BalloonTitle, "title " + std::to_string(c.kind));
        EXPECT_EQ(icon.BalloonHint, "text");
        EXPECT_EQ(icon.BalloonShows(), shows + 1);
    }
    const int shows = icon.BalloonShows();
    form_->Tray->ClearBalloon();
    EXPECT_EQ(icon.BalloonTitle, "");
    EXPECT_EQ(icon.BalloonHint, "");
    EXPECT_EQ(icon.BalloonShows(), shows + 1) << "shown again, which takes the text away";
}

} // namespace

namespace {

// The defined symbols of an ELF file's dynamic symbol table: what a plug-in loaded by the
// program can bind to.
std::set<std::string> ExportedSymbols(const std::string& path) {
    // Reads the program file from disk without running it. A file that cannot be opened gives no
    // bytes and ends in an empty set, which the callers catch with an ASSERT before they look for
    // names.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    if (bytes.size() < sizeof(Elf64_Ehdr))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    // Goes on only for a 64-bit ELF file whose section table lies within the bytes read. With 30
    // sections of 64 bytes, for instance, the file must reach at least 1920 bytes past e_shoff.
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 ||
        header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > bytes.size())
        return names;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        const Elf64_Shdr& symbols = sections[i];
        // In a dynamic symbol section sh_link is the index of the string table that holds its
        // names, so it has to be a valid section number before it is used.
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr& strings = sections[symbols.sh_link];
        if (symbols.sh_offset + symbols.sh_size > bytes.size() ||
            strings.sh_offset + strings.sh_size > bytes.size())
            continue;
        const auto* first = reinterpret_cast<const Elf64_Sym*>(bytes.data() + symbols.sh_offset);
        // The size gives the number of entries: 240 bytes at 24 each are 10 symbols. Undefined
        // ones are what the program itself imports, so they are left out; st_name is an offset
        // into the string table.
        for (std::size_t s = 0; s < symbols.sh_size / sizeof(Elf64_Sym); ++s)
            if (first[s].st_shndx != SHN_UNDEF && first[s].st_name < strings.sh_size)
                names.insert(bytes.data() + strings.sh_offset + first[s].st_name);
    }
    return names;
}

TEST(TrayExports, TheProgramExportsTheTrayFunctionsToItsPlugins) {
    const std::set<std::string> exported = ExportedSymbols(QX_LUMORA);
    ASSERT_FALSE(exported.empty()) << "no dynamic symbols read from " << QX_LUMORA;
    // The names are looked up unmangled, so an export that lost its C linkage would be missing
    // here even though the program still builds.
    for (const char* name : {"VisibleIconInTaskTray", "InvisibleIconInTaskTray",
                             "NotifyFromTaskTray", "DeleteNotifyMessage"})
        EXPECT_EQ(exported.count(name), 1u) << name;
}

TEST(PickExports, TheProgramExportsThePickFunctionsToItsPlugins) {
    const std::set<std::string> exported = ExportedSymbols(QX_LUMORA);
    ASSERT_FALSE(exported.empty()) << "no dynamic symbols read from " << QX_LUMORA;
    for (const char* name :
         {"GetMousePoint1", "GetMousePoint2", "GetMousePoint3", "GetRectangleArea",
          "SelectFilterObjects", "SelectFilterObjectsEx", "SelectElementRectangle",
          "GetOffset1MousePoint", "GetOffset2MousePoint", "GetSeriesElements",
          "GetMultipleSeriesElements", "cross_mark", "StatusBar2Out", "NotifyEscCancelToSystem"})
        EXPECT_EQ(exported.count(name), 1u) << name;
}

TEST_F(TrayNotifications, TheExportsWorkOnTheMainWindowsIcon) {
    EXPECT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen desktop has no tray";
    TTrayIcon& icon = *form_->TrayIcon1;
    // The exports take no window and must find the main window themselves; the icon read here
    // belongs to the fixture's form.
    VisibleIconInTaskTray("converting");
    EXPECT_TRUE(icon.Visible());
    EXPECT_EQ(icon.Hint(), "converting");
    int kind = 2;
    NotifyFromTaskTray(kind, "Contour", "layer 1 of 3");
    EXPECT_EQ(icon.BalloonFlags, bfWarning);
    EXPECT_EQ(icon.BalloonTitle, "Contour");
    EXPECT_EQ(icon.BalloonHint, "layer 1 of 3");
    const int shows = icon.BalloonShows();
    DeleteNotifyMessage();
    EXPECT_EQ(icon.BalloonTitle, "");
    EXPECT_EQ(icon.BalloonHint, "");
    EXPECT_EQ(icon.BalloonShows(), shows + 1);
    InvisibleIconInTaskTray();
    EXPECT_FALSE(icon.Visible());
}

TEST_F(TrayNotifications, TheIconHasAPictureWhereTheProgramHasNone) {
    // Makes sure the application has no icon of its own, so the picture checked below cannot have
    // come from there.
    ASSERT_TRUE(QApplication::windowIcon().isNull());
    const QIcon picture = TTrayIcon::Picture();
    ASSERT_FALSE(picture.isNull()) << "a tray shows no icon without a picture";
    EXPECT_FALSE(picture.pixmap(16, 16).isNull());
}

TEST_F(TrayNotifications, WithoutAMainWindowTheExportsDoNothing) {
    // With the window gone the exports have nothing to act on. The four calls have no result to
    // check: the test passes if they return without a crash.
    form_.reset();
    EXPECT_EQ(HostMainWindow(), nullptr);
    int kind = 1;
    VisibleIconInTaskTray("no window");
    NotifyFromTaskTray(kind, "title", "text");
    DeleteNotifyMessage();
    InvisibleIconInTaskTray();
}

// A second window takes the exports over; the end of the first leaves them with the second,
// and the end of the second leaves them with none.
TEST_F(TrayNotifications, TheExportsReachTheWindowMadeLastUntilItsEnd) {
    // The window made last receives the calls, so the first one's icon stays hidden.
    auto second = shell_.NewWindow();
    VisibleIconInTaskTray("second window");
    EXPECT_FALSE(form_->TrayIcon1->Visible());
    EXPECT_TRUE(second->TrayIcon1->Visible());
    // The older window goes first. Its end must not clear the registration that the second has
    // taken over, or the next call would reach nothing.
    form_.reset();
    ASSERT_NE(HostMainWindow(), nullptr);
    InvisibleIconInTaskTray();
    EXPECT_FALSE(second->TrayIcon1->Visible());
    second.reset();
    EXPECT_EQ(HostMainWindow(), nullptr);
}

TEST_F(TrayNotifications, ACamModeShowsTheIconAndHidesTheDryrunCommandsUntilItEnds) {
    // Gives false for a missing component as well as for a hidden one. The two checks for true
    // that come first prove that the names exist, so a later false does mean hidden.
    const auto shown_in_view_menu = [this](const char* item) {
        const auto* entry = dynamic_cast<TMenuItem*>(form_->FindComponent(item));
        return entry && entry->ShownVisible();
    };
    EXPECT_TRUE(shown_in_view_menu("MenuViewDryRun"));
    EXPECT_TRUE(shown_in_view_menu("MenuViewUnDryRun"));
    form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent("ModeCAMMosaic2")));
    ASSERT_EQ(form_->Mode->CurrentModeName, "ModeCAMMosaic2");
    EXPECT_TRUE(form_->TrayIcon1->Visible());
    EXPECT_EQ(form_->TrayIcon1->Hint(), "Into CAM Mode");
    // The action and its menu entry are checked separately, since the entry's visibility has to
    // follow that of the action.
    EXPECT_FALSE(form_->Action("ViewDryrunTracks")->Visible);
    EXPECT_FALSE(form_->Action("ViewDisableDryrun")->Visible);
    EXPECT_FALSE(shown_in_view_menu("MenuViewDryRun"));
    EXPECT_FALSE(shown_in_view_menu("MenuViewUnDryRun"));

    // The action ModeCAD leads to the mode named Simplan, so the name checked differs from that of
    // the action, unlike in the CAM case above.
    form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent("ModeCAD")));
    ASSERT_EQ(form_->Mode->CurrentModeName, "Simplan");
    EXPECT_FALSE(form_->TrayIcon1->Visible()) << "leaving the CAM mode hides the icon";
    EXPECT_TRUE(shown_in_view_menu("MenuViewDryRun"));
    EXPECT_TRUE(shown_in_view_menu("MenuViewUnDryRun"));
}

} // namespace
