// The data-file type table and its section qvs-setup-folder: the kinds and their entries, the
// folder setters, the file-dialog filters, the section's text and reading it back.

#include "engine/layers/engine_settings.h"

#include "engine/base/number_text.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/commands/commands.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Frames the test lines and selects the section on reading, so both sides name the same one.
constexpr char kFolder[] = "qvs-setup-folder";
// The folder keys in the order the section writes them.
const int32_t kFolderKeys[] = {100, 108, 107, 109, 101, 102, 103, 104, 105, 106, 110, 111, 112};

// Puts the section's opening and closing lines around the values, which moves the first value to
// index 1.
Lines section(const Lines& values) {
    return settings_test::section_lines(kFolder, values);
}

// Tests run on the local table_ or on the engine's own table. Functions without a table argument,
// such as dfile_folder(), use the engine's.
class DataFileTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the init, which takes the folder of the entries from the work folder.
        // The tests expect /data/boards/ for that reason.
        path_work_folder_set("/data/boards");
        EXPECT_EQ(0, setup_folder_init(&table_));
    }
    void TearDown() override {
        setup_folder_release(&table_);
        // The work folder is global and not part of table_, so it is put back by hand. The engine
        // is then set up again, because some tests change its table.
        path_work_folder_set(nullptr);
        ASSERT_EQ(0, engine_init());
    }

    settings_test::SectionFile file_;
    dfile_table_t table_{};
};

TEST_F(DataFileTable, KindsAndFlags) {
    // A kind is not a position in the table. Kind 2 sits at index 12, the last entry, and its
    // folder is accordingly the last one written, under key 112.
    EXPECT_EQ(dfile_entry_index(9), 2);
    EXPECT_EQ(dfile_entry_index(2), 12);
    // Kinds run from 0 to 12, so 13 and -1 are the nearest values on either side that have no
    // entry.
    EXPECT_EQ(dfile_entry_index(13), -1);
    EXPECT_EQ(dfile_entry_index(-1), -1);
    // The four combinations of the two flags lead to four different kinds: 9, 10, 0 and 1.
    EXPECT_EQ(dfile_kind_of_flags(1, 1), 9);
    EXPECT_EQ(dfile_kind_of_flags(0, 1), 10);
    EXPECT_EQ(dfile_kind_of_flags(1, 0), 0);
    EXPECT_EQ(dfile_kind_of_flags(0, 0), 1);
    // The first extended Gerber entry.
    EXPECT_EQ(dfile_entry(&table_, dfile_kind_of_flags(1, 1)), &table_.entries[2]);
    EXPECT_STREQ(table_.entries[2].description, "274X Data file");
    EXPECT_EQ(dfile_entry(&table_, 13), nullptr);
    EXPECT_EQ(dfile_entry(nullptr, 0), nullptr);
}

TEST_F(DataFileTable, InitialEntries) {
    const dfile_entry_t* pls = dfile_entry(&table_, 3);
    // The work folder was given without a separator at its end, and the entry has it added.
    EXPECT_STREQ(pls->folder, "/data/boards/");
    EXPECT_STREQ(pls->extension, ".pls");
    EXPECT_STREQ(pls->description, "Pls data file");
    EXPECT_STREQ(dfile_entry(&table_, 0)->description, "Gerger Data file");
    EXPECT_STREQ(dfile_entry(&table_, 11)->extension, ".kq2");
    EXPECT_STREQ(dfile_entry(&table_, 2)->extension, ".drl");
}

TEST_F(DataFileTable, Filters) {
    // The extension appears twice, in the visible part and in the pattern, and the choice of all
    // files is added after it.
    EXPECT_STREQ(dfile_filter(&table_, 3), "Pls data file (*.pls)|*.pls|All files (*.*)|*.*||");
    EXPECT_STREQ(dfile_filter(&table_, 3), txt_file_filter("Pls data file", ".pls"));
    // A kind without an entry still gets a usable general filter when a table is passed in.
    EXPECT_STREQ(dfile_filter(&table_, 13), "Data file (*.*)|*.*||");
    // Without a leading dot the extension is used as the start of the pattern, giving dx* where
    // .pls gives *.pls.
    ASSERT_EQ(0, dfile_set_extension(&table_, 8, "dx"));
    EXPECT_STREQ(dfile_filter(&table_, 8), "Dxf data file (dx*)|dx*|All files (*.*)|*.*||");
    ASSERT_EQ(0, dfile_set_extension(&table_, 8, ""));
    // An empty extension is stored as null, and the filter then shows a bare star.
    EXPECT_EQ(dfile_entry(&table_, 8)->extension, nullptr);
    EXPECT_STREQ(dfile_filter(&table_, 8), "Dxf data file (*)|*|All files (*.*)|*.*||");
    // On the engine's table a kind without entry has no filter.
    EXPECT_EQ(dfile_filter_cur(13), nullptr);
}

TEST_F(DataFileTable, SettingFolders) {
    const struct {
        const char* folder;
        // A separator is added only where none ends the folder, and a backslash counts as one.
        // Empty and null both clear the folder.
        const char* stored;
    } cases[] = {{"/a/b", "/a/b/"},
                 {"/a/b/", "/a/b/"},
                 {"C:\\jobs\\", "C:\\jobs\\"},
                 {"", nullptr},
                 {nullptr, nullptr}};
    for (const auto& c : cases) {
        // The last case has a null folder, which str_nonnull() turns into something the trace can
        // print.
        SCOPED_TRACE(str_nonnull(c.folder));
        ASSERT_EQ(dfile_set_folder(&table_, 6, c.folder), ST_OK);
        EXPECT_STREQ(dfile_entry(&table_, 6)->folder, c.stored);
    }
    // A folder too long for the stored form is refused and the entry keeps its folder.
    EXPECT_EQ(0, dfile_set_folder(&table_, 6, "/kept"));
    // The limit applies to the stored form with its separator. 255 characters plus one make 256
    // and are refused, while 254 plus one make 255 and fit.
    EXPECT_EQ(dfile_set_folder(&table_, 6, std::string(255, 'x').c_str()), ST_RANGE);
    // A refused folder must not cost the entry its old one, so the new text has to be checked
    // before the old is dropped.
    EXPECT_STREQ(dfile_entry(&table_, 6)->folder, "/kept/");
    EXPECT_EQ(dfile_set_folder(&table_, 6, std::string(254, 'x').c_str()), ST_OK);
    EXPECT_EQ(str_length(dfile_entry(&table_, 6)->folder), 255);
    EXPECT_EQ(dfile_set_folder(&table_, 13, "/a"), ST_BAD_ARG);
    EXPECT_EQ(dfile_set_folder(nullptr, 0, "/a"), ST_BAD_ARG);
}

TEST_F(DataFileTable, FolderOfAPathOnTheEngineTable) {
    // Needed because engine_init() leaves the engine's entries unset, so without this step there
    // would be no .gbr extension to find.
    EXPECT_EQ(0, setup_folder_init_cur());
    EXPECT_EQ(dfile_set_folder_of_path(9, "/jobs/board/top.gbr"), ST_OK);
    // Flags 1 and 1 mean kind 9, the kind set just above, so this reads the same entry by another
    // way.
    EXPECT_STREQ(dfile_folder_of_flags(1, 1), "/jobs/board/");
    EXPECT_STREQ(dfile_extension_of_flags(1, 1), ".gbr");
    // A bare file name has no folder part. The call succeeds and clears the folder, and
    // /jobs/board/ does not stay behind.
    EXPECT_EQ(dfile_set_folder_of_path(9, "top.gbr"), ST_OK);
    EXPECT_EQ(dfile_folder(9), nullptr);
    EXPECT_EQ(dfile_folder(13), nullptr);
    EXPECT_EQ(dfile_extension(13), nullptr);
}

TEST_F(DataFileTable, TablesEqual) {
    dfile_table_t copy{};
    setup_folder_assign(table_, &copy);
    EXPECT_EQ(dfile_tables_equal(&table_, &copy), 1);
    // Equal tables still have separate texts, as both are released.
    EXPECT_NE(copy.entries[0].folder, table_.entries[0].folder);
    // Descriptions are not compared.
    EXPECT_EQ(0, dfile_entry_set_description(&copy.entries[4], "other"));
    EXPECT_EQ(dfile_tables_equal(&table_, &copy), 1);
    // Unlike a description, an extension does count in the comparison.
    EXPECT_EQ(0, dfile_entry_set_ext(&copy.entries[4], ".PLS"));
    EXPECT_EQ(dfile_tables_equal(&table_, &copy), 0);
    EXPECT_EQ(dfile_tables_equal(&table_, nullptr), 0);
    // Assigning a table to itself keeps its texts whole.
    setup_folder_assign(copy, &copy);
    EXPECT_STREQ(copy.entries[4].extension, ".PLS");
    setup_folder_release(&copy);
}

TEST_F(DataFileTable, EntryOperationsOnNull) {
    EXPECT_EQ(dfile_entry_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(dfile_entry_release(nullptr), ST_BAD_ARG);
    EXPECT_EQ(dfile_entry_set(nullptr, "a", "b", "c"), ST_BAD_ARG);
    EXPECT_EQ(dfile_entry_set_default(nullptr, "b", "c"), ST_BAD_ARG);
    EXPECT_EQ(dfile_entry_set_folder(nullptr, "b"), ST_BAD_ARG);
    EXPECT_EQ(dfile_entry_set_ext(nullptr, "c"), ST_BAD_ARG);
    EXPECT_EQ(dfile_entry_set_description(nullptr, "a"), ST_BAD_ARG);
    // Here the table is valid and the kind is not, and the answer is the same ST_BAD_ARG as for a
    // null entry.
    EXPECT_EQ(dfile_set_extension(&table_, 13, ".x"), ST_BAD_ARG);
    EXPECT_EQ(setup_folder_reset(nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_folder_write(nullptr, &table_), ST_BAD_ARG);
}

TEST_F(DataFileTable, EmptyTableText) {
    dfile_table_t empty{};
    setup_folder_defaults(&empty);
    Lines expected;
    // The folder lines are written even when nothing is set, whereas unset extensions get no lines
    // in the 200 range.
    for (int32_t key : kFolderKeys)
        expected.push_back(std::to_string(key) + "\t:");
    EXPECT_EQ(file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_folder_write(f, &empty)); }),
              section(expected));
}

TEST_F(DataFileTable, TextAndReadBack) {
    EXPECT_EQ(0, dfile_set_folder(&table_, 3, "/my jobs/pls"));
    const Lines lines =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_folder_write(f, &table_)); });
    // An opening line, 13 folders, 13 extensions and a closing line make 28. The extensions
    // therefore begin at index 14 and end at 26.
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[1], "100\t:/data/boards/");
    EXPECT_EQ(lines[5], "101\t:\"/my jobs/pls/\"");
    EXPECT_EQ(lines[14], "200\t:.gbr");
    EXPECT_EQ(lines[26], "212\t:.drl");

    // Changing the work folder before the read tells the two sources apart: a folder from the file
    // says /data/boards/, one from the initial table /elsewhere/.
    path_work_folder_set("/elsewhere");
    dfile_table_t read{};
    ASSERT_EQ(file_.read(kFolder, [&](setf_t* f) { return setup_folder_read(f, &read); }), ST_OK);
    EXPECT_EQ(dfile_tables_equal(&read, &table_), 1);
    // The section does not store descriptions, so this text can only come from the initialised
    // table.
    EXPECT_STREQ(dfile_entry(&read, 3)->description, "Pls data file");

    // What the file leaves out comes from the initialised table; words are stored as they
    // stand, without an added separator; unknown keys are skipped.
    file_.put(section({"101\t:/no/separator", "201\t:.PLS", "300\t:stray", "112\t:"}));
    ASSERT_EQ(file_.read(kFolder, [&](setf_t* f) { return setup_folder_read(f, &read); }), ST_OK);
    EXPECT_STREQ(dfile_entry(&read, 3)->folder, "/no/separator");
    EXPECT_STREQ(dfile_entry(&read, 3)->extension, ".PLS");
    // A key with no value is not the same as a missing key. The empty 112 clears the folder, while
    // kind 0, which the file leaves out, gets the initial one.
    EXPECT_EQ(dfile_entry(&read, 2)->folder, nullptr);
    EXPECT_STREQ(dfile_entry(&read, 0)->folder, "/elsewhere/");
    EXPECT_STREQ(dfile_entry(&read, 0)->extension, ".gbr");
    setup_folder_release(&read);
}

TEST_F(DataFileTable, WholeRecordAndSnapshot) {
    // Starts the engine again after SetUp has set the work folder, so the next check shows that
    // the set-up does not fill the table from it.
    ASSERT_EQ(0, engine_init());
    EXPECT_EQ(dfile_folder(0), nullptr); // the set-up leaves every entry unset
    EXPECT_EQ(0, setup_folder_init_cur());
    setup_snapshot();
    EXPECT_EQ(0, dfile_set_folder(setup_folder(), 0, "/changed"));
    setup_restore();
    EXPECT_STREQ(dfile_folder(0), "/data/boards/");

    setup_t root{};
    setup_init_all(&root);
    // setup_init_all() does fill the folder table, in contrast to engine_init().
    EXPECT_STREQ(dfile_entry(&root.folder, 5)->extension, ".odb");
    setup_t copy{};
    setup_assign_all(root, &copy);
    EXPECT_EQ(dfile_tables_equal(&root.folder, &copy.folder), 1);
    setup_release_all(&root);
    setup_release_all(&copy);
    // Release leaves null in the entries and no dangling folder.
    EXPECT_EQ(copy.folder.entries[0].folder, nullptr);
}

} // namespace
