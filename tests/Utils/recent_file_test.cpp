// The recent-file list: newest first, no duplicates, kept to its capacity.
#include <gtest/gtest.h>

#include "Utils/recent_file.h"

namespace {

using Files = std::vector<std::string>;

// With capacity 3 the first three paths give /c, /b, /a; adding /b again moves it to the front
// without growing the list, so only /d pushes /a out.
TEST(RecentFile, AKnownPathMovesToTheFrontAndTheOldestFallsOff) {
    cutils::TRecentFile recent(3);
    for (const char* path : {"/a", "/b", "/c", "/b"})
        recent.Add(path);
    EXPECT_EQ(recent.Entries(), (Files{"/b", "/c", "/a"}));
    recent.Add("/d");
    EXPECT_EQ(recent.Entries(), (Files{"/d", "/b", "/c"}));
    // An empty path is ignored: it takes no slot and pushes nothing out.
    recent.Add("");
    Files out;
    EXPECT_EQ(recent.GetFiles(out), 3);
    EXPECT_EQ(out, (Files{"/d", "/b", "/c"}));
}

TEST(RecentFile, LetterCaseMakesAnotherEntry) {
    cutils::TRecentFile recent;
    recent.Add("/Board.vlt");
    recent.Add("/board.vlt");
    EXPECT_EQ(recent.Entries(), (Files{"/board.vlt", "/Board.vlt"}));
}

// The default capacity is ten, so /f10 evicts /f0 and /f1 becomes the last entry.
TEST(RecentFile, TheEleventhPathDropsTheOldestOfTen) {
    cutils::TRecentFile recent;
    for (int i = 0; i < 11; ++i)
        recent.Add("/f" + std::to_string(i));
    ASSERT_EQ(recent.Entries().size(), 10u);
    EXPECT_EQ(recent.Entries().front(), "/f10");
    EXPECT_EQ(recent.Entries().back(), "/f1");
}

TEST(RecentFile, EntriesSetFromAStoredListKeepTheirOrder) {
    cutils::TRecentFile recent(2);
    // The first of two equal paths keeps its place, and /older falls beyond capacity 2.
    recent.SetEntries({"/new", "/old", "/new", "/older"});
    EXPECT_EQ(recent.Entries(), (Files{"/new", "/old"}));
}

} // namespace
