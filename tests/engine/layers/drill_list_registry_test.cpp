// Drill lists in files of their own and in the drill-list registry: round trips, the section
// layout, damaged files, merging and following a list of drill lists.

#include "engine/layers/drill_list_file.h"
#include "engine/layers/drill_list_registry.h"

#include "engine/base/status.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

std::vector<std::string> names_of(const drlfiles_t& registry) {
    std::vector<std::string> out;
    for (const drlfile_t* e = registry.head; e; e = e->next)
        out.emplace_back(e->drills.name ? e->drills.name : "(none)");
    return out;
}

class DrillFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        idr_init(&list_);
        idr_init(&read_);
        drlfiles_init(&registry_);
        drlfiles_init(&other_);
        idr_list_init(&lists_);
    }
    void TearDown() override {
        idr_clear(&list_);
        idr_clear(&read_);
        drlfiles_clear(&registry_);
        drlfiles_clear(&other_);
        idr_list_clear(&lists_);
    }
    // A drill list named `name` with a round tool D10, a slot D11 and one numbered record.
    static void fill(idr_t* list, const char* name) {
        EXPECT_EQ(0, idr_set_name(&list->name, name));
        drill_rec_t rec;
        EXPECT_EQ(0, dhole_set(0, DHOLE_ROUND, 1, 0.8, 0, 0, nullptr, 0, 0, 0, 0, &rec));
        EXPECT_EQ(dhole_list_add(idr_by_dcode(list), 10, &rec, nullptr), ST_OK);
        dhole_term(&rec);
        EXPECT_EQ(0,
                  dhole_set(0, DHOLE_SLOT_ROUND, 2, 0.6, 2.5, kPi / 2, "slot", 1, 2, 3, 4, &rec));
        EXPECT_EQ(dhole_list_add(idr_by_dcode(list), 11, &rec, nullptr), ST_OK);
        EXPECT_EQ(dhole_list_add(idr_by_number(list), 4, &rec, nullptr), ST_OK);
        dhole_term(&rec);
    }
    drlfile_t* add_entry(drlfiles_t* registry, const char* name) {
        drlfile_t* entry = nullptr;
        EXPECT_EQ(drlfiles_new(registry, &entry), ST_OK);
        if (entry) {
            EXPECT_EQ(0, idr_set_name(&entry->drills.name, name));
        }
        return entry;
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir_.file(name);
        std::ofstream(path) << text;
        return path;
    }

    testing_support::TempDir dir_;
    idr_t list_;
    idr_t read_;
    drlfiles_t registry_;
    drlfiles_t other_;
    idr_list_t lists_;
};

TEST_F(DrillFileTest, IdrFileRoundTripAndLayout) {
    fill(&list_, "My list");
    const std::string path = dir_.file("tools.idr");
    ASSERT_EQ(idr_save(path.c_str(), &list_), ST_OK);
    const std::string text = testing_support::file_contents(path);
    EXPECT_EQ(text.rfind("0\t:idr_file\t(\n100\t:\"My list\"\n1000:10\n1100:normal,1,0.8,", 0), 0u)
        << text;
    EXPECT_NE(text.find("2000:4\n2100:long-round,2,0.6,2.5,90.0,slot,1.0,2,3.0,4.0\n"),
              std::string::npos)
        << text;

    EXPECT_EQ(idr_is_file(path.c_str()), 1);
    fill(&read_, "replaced");
    EXPECT_EQ(idr_file_load(path.c_str(), &read_), 1);
    EXPECT_EQ(idr_equal(&list_, &read_), 1);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("tools~~.idr")));
}

TEST_F(DrillFileTest, SaveOnlyForIdrExtensionsAndKeepsTheOldFileOnFailure) {
    fill(&list_, "T");
    EXPECT_EQ(idr_file_save(dir_.file("a.IDR").c_str(), &list_), ST_OK);
    EXPECT_TRUE(std::filesystem::exists(dir_.file("a.IDR")));
    EXPECT_EQ(idr_file_save(dir_.file("a.txt").c_str(), &list_), 0);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("a.txt")));
    EXPECT_EQ(idr_file_save(nullptr, &list_), 0);

    EXPECT_EQ(idr_save(dir_.file("no/folder.idr").c_str(), &list_), ST_BAD_ARG);
    const std::string blocked = dir_.file("blocked.idr");
    std::filesystem::create_directory(blocked);
    EXPECT_NE(idr_save(blocked.c_str(), &list_), ST_OK);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("blocked~~.idr")));
}

TEST_F(DrillFileTest, RecordLinesFillTheToolMadeLastAndStrayLinesAreIgnored) {
    const std::string path = write("t.idr", "; comment\n"
                                            "0\t:IDR_FILE\t(\n"
                                            "1100:normal,0,9.9\n"
                                            "100\t:Drills\n"
                                            "1000:10\n"
                                            "2000:3\n"
                                            "1100:long-square,0,1.5\n"
                                            "1000:11\n"
                                            "555:unknown\n"
                                            "1\t:IDR_FILE\t)\n");
    ASSERT_EQ(idr_file_load(path.c_str(), &read_), 1);
    EXPECT_STREQ(read_.name, "Drills");
    ASSERT_EQ(read_.list1.count, 2);
    ASSERT_EQ(read_.list0.count, 1);
    EXPECT_EQ(read_.list0.head->hole.kind, DHOLE_SLOT_SQUARE) << "1100 after 2000 fills it";
    EXPECT_DOUBLE_EQ(read_.list0.head->hole.size_x, 1.5);
    EXPECT_DOUBLE_EQ(read_.list1.head->hole.size_x, 0.0) << "the stray first line went nowhere";
}

TEST_F(DrillFileTest, DamagedAndForeignFilesGiveStatusesAndEmptyLists) {
    fill(&read_, "old");
    EXPECT_EQ(idr_file_load(dir_.file("missing.idr").c_str(), &read_), 0);
    EXPECT_EQ(read_.name, nullptr);
    EXPECT_EQ(read_.list1.count, 0);

    const std::string foreign = write("f.idr", "0\t:file-colors\t(\n100\t:1\n1\t:file-colors\t)\n");
    EXPECT_EQ(idr_file_load(foreign.c_str(), &read_), 0);

    const std::string cut = write("cut.idr", "0\t:IDR_FILE\t(\n100\t:Cut\n1000:7\n1100:long-ro");
    EXPECT_EQ(idr_file_load(cut.c_str(), &read_), 1);
    EXPECT_STREQ(read_.name, "Cut");
    ASSERT_EQ(read_.list1.count, 1);
    EXPECT_EQ(read_.list1.head->id, 7);

    const std::string junk = write("junk.idr", std::string("0:IDR_FILE (\n\x01\xff:\n::::\n", 23));
    EXPECT_EQ(idr_file_load(junk.c_str(), &read_), 1);
    EXPECT_EQ(read_.list1.count, 0);

    EXPECT_EQ(idr_load(dir_.file("missing.idr").c_str(), &read_), ST_READ_OPEN);
    EXPECT_EQ(idr_file_load(nullptr, &read_), ST_BAD_ARG);
    EXPECT_EQ(idr_load(nullptr, &read_), ST_BAD_ARG);
}

TEST_F(DrillFileTest, RegistryRoundTripKeepsPathsAndLists) {
    drlfile_t* a = add_entry(&registry_, "Default");
    fill(&a->drills, "Default");
    EXPECT_EQ(0, drlfile_set_path(a, "/data/my drills.idr"));
    add_entry(&registry_, "Empty");
    const std::string path = dir_.file("reg.txt");
    ASSERT_EQ(drlfiles_save(path.c_str(), &registry_), ST_OK);

    add_entry(&other_, "stale");
    ASSERT_EQ(drlfiles_load(path.c_str(), &other_), ST_OK);
    EXPECT_EQ(names_of(other_), (std::vector<std::string>{"Default", "Empty"}));
    EXPECT_STREQ(other_.head->path, "/data/my drills.idr");
    EXPECT_EQ(other_.tail->path, nullptr);
    EXPECT_EQ(idr_equal(&registry_.head->drills, &other_.head->drills), 1);

    drlfile_t* found = nullptr;
    EXPECT_EQ(drlfiles_find(&other_, "Empty", &found), ST_OK);
    EXPECT_EQ(found, other_.tail);
    EXPECT_EQ(drlfiles_find(&other_, "empty", &found), ST_OK);
    EXPECT_EQ(found, nullptr) << "entries are found by their exact name";
    EXPECT_EQ(drlfiles_find(&other_, nullptr, &found), ST_BAD_ARG);

    EXPECT_EQ(drlfiles_load(dir_.file("none.txt").c_str(), &other_), ST_READ_OPEN);
    EXPECT_EQ(other_.count, 2) << "a file that cannot be read changes nothing";
    EXPECT_EQ(drlfiles_save(dir_.file("no/reg.txt").c_str(), &registry_), ST_BAD_ARG);
}

TEST_F(DrillFileTest, EntryLoadsAndSavesItsDrillListFile) {
    fill(&list_, "From file");
    const std::string path = dir_.file("x.idr");
    ASSERT_EQ(idr_save(path.c_str(), &list_), ST_OK);
    drlfile_t* entry = add_entry(&registry_, "before");
    EXPECT_EQ(drlfile_load(path.c_str(), entry), 1);
    EXPECT_STREQ(entry->drills.name, "From file");
    EXPECT_EQ(entry->path, path);
    EXPECT_EQ(drlfile_save(dir_.file("y.idr").c_str(), entry), ST_OK);
    EXPECT_EQ(idr_is_file(dir_.file("y.idr").c_str()), 1);
    EXPECT_EQ(drlfile_load(path.c_str(), nullptr), ST_BAD_ARG);
}

TEST_F(DrillFileTest, MergeRenamesTakenNamesAndEmptiesTheSource) {
    add_entry(&registry_, "T1");
    add_entry(&registry_, "T1_1");
    drlfile_t* moved = add_entry(&other_, "T1");
    add_entry(&other_, "T2");
    add_entry(&other_, "T2");
    ASSERT_EQ(drlfiles_merge(&registry_, &other_), ST_OK);
    EXPECT_EQ(names_of(registry_), (std::vector<std::string>{"T1", "T1_1", "T1_2", "T2", "T2_1"}));
    EXPECT_EQ(registry_.head->next->next, moved) << "entries are moved, not copied";
    EXPECT_EQ(other_.count, 0);
    EXPECT_EQ(other_.head, nullptr);
    EXPECT_EQ(drlfiles_merge(&registry_, nullptr), ST_BAD_ARG);
}

TEST_F(DrillFileTest, SyncFollowsTheListsByName) {
    drlfile_t* t1 = add_entry(&registry_, "t1");
    EXPECT_EQ(0, drlfile_set_path(t1, "/p/t1.idr"));
    add_entry(&registry_, "Gone");
    idr_t* list = nullptr;
    EXPECT_EQ(0, idr_list_get(&lists_, "T1", &list));
    fill(list, "T1");
    EXPECT_EQ(0, idr_list_get(&lists_, "New", &list));

    ASSERT_EQ(drlfiles_sync(&registry_, &lists_), ST_OK);
    EXPECT_EQ(names_of(registry_), (std::vector<std::string>{"T1", "New"}));
    EXPECT_EQ(registry_.head, t1) << "the entry is kept and takes the list's letter case";
    EXPECT_STREQ(t1->path, "/p/t1.idr");
    EXPECT_EQ(idr_equal(&t1->drills, lists_.head), 1);
    EXPECT_EQ(registry_.tail->path, nullptr);

    idr_list_t converted;
    ASSERT_EQ(drlfiles_to_list(&registry_, &converted), ST_OK);
    EXPECT_EQ(idr_list_equal(&converted, &lists_), 1);
    idr_list_clear(&converted);

    idr_list_t none;
    idr_list_init(&none);
    ASSERT_EQ(drlfiles_sync(&registry_, &none), ST_OK);
    EXPECT_EQ(registry_.count, 0);
    EXPECT_EQ(drlfiles_sync(nullptr, &none), ST_BAD_ARG);
}

} // namespace
