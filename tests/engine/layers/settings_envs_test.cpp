// The sections qvs-setup-envs, qvs-setup-pls and qvs-setup-odb: their texts in
// a settings file, reading them back, damaged lines, the layer-name look-up,
// and their place in the whole settings record.

#include "engine/layers/engine_settings.h"

#include "engine/base/strings.h"
#include "engine/commands/commands.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The three names are used twice over: section() frames the lines put into the file with them, and
// file_.read() is told by them which section to read. Both uses must name the same section, which
// is why the tests take the constants and spell no name out.
constexpr char kEnvs[] = "qvs-setup-envs";
constexpr char kPls[] = "qvs-setup-pls";
constexpr char kOdb[] = "qvs-setup-odb";

// The result holds the values between an opening and a closing section line, so the first value
// stands at index 1, not 0. The index checks on written lines below count from that.
Lines section(const char* name, const Lines& values) {
    return settings_test::section_lines(name, values);
}

// The three records live outside the engine, so these tests need no engine_init. They start from
// the defaults, and a test may store owned texts in envs_ and pls_, because TearDown releases
// both.
class SettingsSections : public ::testing::Test {
protected:
    void SetUp() override {
        setup_envs_defaults(&envs_);
        setup_pls_defaults(&pls_);
        setup_odb_defaults(&odb_);
    }
    // The names in envs_ and the texts in pls_ are heap copies that have to be freed. odb_ needs
    // no release, as its name is an array inside the record.
    void TearDown() override {
        setup_envs_release(&envs_);
        setup_pls_release(&pls_);
    }
    // Reads into the fixture's own record, which may still hold what an earlier read in the same
    // test left there. Calling it repeatedly therefore also tests reading over a used record.
    void read_envs(const Lines& values) {
        file_.put(section(kEnvs, values));
        EXPECT_EQ(file_.read(kEnvs, [&](setf_t* f) { return setup_envs_read(f, &envs_); }), ST_OK);
    }
    // Puts the lines and reads them into pls_, whatever pls_ held before. PlsTexts counts on this
    // to show that old values do not survive a read.
    void read_pls(const Lines& values) {
        file_.put(section(kPls, values));
        EXPECT_EQ(file_.read(kPls, [&](setf_t* f) { return setup_pls_read(f, &pls_); }), ST_OK);
    }
    void read_odb(const Lines& values) {
        file_.put(section(kOdb, values));
        EXPECT_EQ(file_.read(kOdb, [&](setf_t* f) { return setup_odb_read(f, &odb_); }), ST_OK);
    }

    // A write leaves its text behind in this object. The round-trip tests rely on that: they call
    // file_.read() straight after file_.write(), with no put() in between.
    settings_test::SectionFile file_;
    // The braces zero the record before SetUp runs, so its name pointers are null and not stray
    // when the defaults are set.
    setup_envs_t envs_{};
    setup_pls_t pls_{};
    setup_odb_t odb_{};
};

// The whole text is compared, so the order of the keys is tested too, and it is not numeric: 250
// comes before 220, and 260 before 230. One pair is counted by default, hence a single 120 line,
// and no named entry, hence no 240 line.
TEST_F(SettingsSections, DefaultEnvsText) {
    const Lines lines = file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_envs_write(f, &envs_)); });
    EXPECT_EQ(lines,
              section(kEnvs, {"100\t:0",   "110\t:1",           "120\t:0 1.0 1.0",   "130\t:1",
                              "140\t:0",   "150\t:2",           "170\t:0",           "180\t:1",
                              "190\t:1",   "200\t:1",           "210\t:0",           "250\t:0",
                              "220\t:0.8", "260\t:12",          "230\t:0",           "270\t:0",
                              "280\t:0",   "290\t:2.0 2.0 1.1", "300\t:0.5 0.5 0.9", "310\t:0 0 0",
                              "320\t:0"}));
}

TEST_F(SettingsSections, EnvsReadBackWhole) {
    envs_.value_100 = 3;
    // The count decides how many 120 lines are written. With 2, index 0 goes out with its default
    // 1.0 1.0 and index 1 with the values set next.
    envs_.pair_count = 2;
    envs_.pairs[1] = {0.25, -4.5};
    envs_.value_140 = 1;
    envs_.value_170 = 7;
    envs_.ratio_220 = 0.5;
    envs_.margin_260 = 20;
    envs_.named_count = 2;
    // The names must be heap copies, because setup_envs_release() frees them in TearDown. A string
    // literal here would be handed to the release as well.
    envs_.named[0] = {str_dup("Top copper"), 3, 4};
    envs_.named[1] = {str_dup("Drill"), -1, 9};
    envs_.triple_290[2] = 3.5;
    envs_.triple_310[1] = -2;
    envs_.value_320 = 5;
    const Lines written =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_envs_write(f, &envs_)); });
    // Index 4 follows from the opening line at 0, key 100 at 1, key 110 at 2 and the two pairs at
    // 3 and 4.
    EXPECT_EQ(written[4], "120\t:1 0.25 -4.5");
    // The 240 lines come right after their count under key 230, which stands at index 16 here. A
    // name with a blank is quoted so that it reads back as one word, while Drill needs no quotes.
    EXPECT_EQ(written[17], "240\t:0 \"Top copper\" 3 4");
    EXPECT_EQ(written[18], "240\t:1 Drill -1 9");

    setup_envs_t read{};
    setup_envs_defaults(&read);
    for (int pass = 0; pass < 2; ++pass) // the second read lets go of the first's names
        ASSERT_EQ(file_.read(kEnvs, [&](setf_t* f) { return setup_envs_read(f, &read); }), ST_OK);
    EXPECT_EQ(read.value_100, 3);
    EXPECT_EQ(read.pair_count, 2);
    // The first pair was never changed, so it has to come back as the default, beside the changed
    // second one.
    EXPECT_DOUBLE_EQ(read.pairs[0].a, 1.0);
    EXPECT_DOUBLE_EQ(read.pairs[1].a, 0.25);
    EXPECT_DOUBLE_EQ(read.pairs[1].b, -4.5);
    EXPECT_EQ(read.value_140, 1);
    EXPECT_EQ(read.value_170, 7);
    EXPECT_DOUBLE_EQ(read.ratio_220, 0.5);
    EXPECT_EQ(read.margin_260, 20);
    ASSERT_EQ(read.named_count, 2);
    EXPECT_STREQ(read.named[0].name, "Top copper");
    EXPECT_EQ(read.named[0].a, 3);
    EXPECT_EQ(read.named[0].b, 4);
    EXPECT_STREQ(read.named[1].name, "Drill");
    EXPECT_EQ(read.named[1].a, -1);
    EXPECT_DOUBLE_EQ(read.triple_290[2], 3.5);
    EXPECT_EQ(read.triple_310[1], -2);
    EXPECT_EQ(read.value_320, 5);
    // Writing the read record again and comparing the full text also covers the fields with no
    // check of their own above, such as named[1].b and the other items of the triples.
    EXPECT_EQ(file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_envs_write(f, &read)); }), written);
    // This record is local, so TearDown does not reach it and its names must be released here.
    setup_envs_release(&read);
}

// Each damaged or unknown line is read without harm; the check says what it
// leaves.
struct DamagedEnvsLine {
    // One value line without its section frame, which read_envs() adds.
    const char* line;
    // Called with the record after the line has been read. It takes a const reference, so a check
    // cannot alter what the next case starts from.
    std::function<void(const setup_envs_t&)> check;
};

TEST_F(SettingsSections, DamagedEnvsLines) {
    // By default only pair 0 holds 1.0 and the rest hold 0.0. The bad lines try to store 5, so an
    // entry written by mistake shows up in this loop.
    const auto pairs_untouched = [](const setup_envs_t& r) {
        EXPECT_DOUBLE_EQ(r.pairs[0].a, 1.0);
        for (int32_t i = 1; i < ENVS_PAIR_ROOM; ++i)
            EXPECT_DOUBLE_EQ(r.pairs[i].a, 0.0) << i;
    };
    // Walks the whole array and not just the counted entries, because the lines tested carry no
    // 230 count and a stored name would otherwise go unseen.
    const auto names_untouched = [](const setup_envs_t& r) {
        for (const envs_named_t& entry : r.named)
            EXPECT_EQ(entry.name, nullptr);
    };
    // Four rules are covered. An index outside the room, such as 16 or -1, or an unreadable one
    // drops the line; a count is pulled into its range, so -4 gives 0 and 500 gives 64; a number
    // that is not finite becomes 0.0; an unknown key changes nothing. For 99999999999, which does
    // not fit 32 bits, only the upper bound is checked.
    const DamagedEnvsLine cases[] = {
        {"120\t:16 5 5", pairs_untouched},
        {"120\t:-1 5 5", pairs_untouched},
        {"120\t:x 5 5", pairs_untouched},
        {"120\t:", pairs_untouched},
        {"240\t:64 name 1 2", names_untouched},
        {"240\t:-1 name 1 2", names_untouched},
        {"110\t:99999999999", [](const setup_envs_t& r) { EXPECT_LE(r.pair_count, 16); }},
        {"110\t:-4", [](const setup_envs_t& r) { EXPECT_EQ(r.pair_count, 0); }},
        {"230\t:500", [](const setup_envs_t& r) { EXPECT_EQ(r.named_count, 64); }},
        {"220\t:inf", [](const setup_envs_t& r) { EXPECT_DOUBLE_EQ(r.ratio_220, 0.0); }},
        {"120\t:1 nan 1e999",
         [](const setup_envs_t& r) {
             EXPECT_DOUBLE_EQ(r.pairs[1].a, 0.0);
             EXPECT_DOUBLE_EQ(r.pairs[1].b, 0.0);
         }},
        {"290\t:nan -inf 3",
         [](const setup_envs_t& r) {
             // The defaults here are 2.0 2.0 1.1, so the zeros come from the line itself. The bad
             // items are replaced one by one, and the 3 still lands in the third place.
             EXPECT_DOUBLE_EQ(r.triple_290[0], 0.0);
             EXPECT_DOUBLE_EQ(r.triple_290[1], 0.0);
             EXPECT_DOUBLE_EQ(r.triple_290[2], 3.0);
         }},
        {"999\t:17 x y", [](const setup_envs_t& r) { EXPECT_EQ(r.margin_260, 12); }},
    };
    for (const DamagedEnvsLine& c : cases) {
        // The checks sit in lambdas shared between cases, so a failure message needs the line text
        // to tell which case it belongs to.
        SCOPED_TRACE(c.line);
        read_envs({c.line});
        c.check(envs_);
    }
    // A bounded count is written bounded, so the file reads back as the record
    // holds it.
    read_envs({"110\t:40"});
    // The file said 40, the record holds 16, and 16 is what is written. Index 2 is key 110, after
    // the opening line and key 100.
    const Lines lines = file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_envs_write(f, &envs_)); });
    EXPECT_EQ(lines[2], "110\t:16");
}

// Covers the gap between the count and the room of the array: an entry may carry a name although
// the count does not reach it, and both release and copy have to cope with that.
TEST_F(SettingsSections, NamesPastTheCountAreNeitherCopiedNorLost) {
    // One entry counted, a second named at index 5: release frees both (checked
    // by ASan), and a copy takes only the counted one.
    read_envs({"230\t:1", "240\t:0 Top 1 2", "240\t:5 Stray 3 4"});
    // Index 5 is within the room, so the name is stored although the count says 1.
    EXPECT_STREQ(envs_.named[5].name, "Stray");
    setup_envs_t copy{};
    setup_envs_assign(envs_, &copy);
    EXPECT_STREQ(copy.named[0].name, "Top");
    // The copy must have its own block. With a shared pointer, releasing the copy here and envs_
    // in TearDown would free the same name twice.
    EXPECT_NE(copy.named[0].name, envs_.named[0].name);
    EXPECT_EQ(copy.named[5].name, nullptr);
    // Assigning a record to itself keeps its names whole.
    setup_envs_assign(copy, &copy);
    // An assignment that released the target before copying would destroy its own source in this
    // case.
    EXPECT_STREQ(copy.named[0].name, "Top");
    setup_envs_release(&copy);
}

// These tests work on the engine's current settings, which outlive a single test. engine_init()
// therefore runs before and after each one, so that changes do not leak into the next.
class EngineSections : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an engine
    // that did not start.
    void SetUp() override { ASSERT_EQ(0, engine_init()); }
    void TearDown() override { ASSERT_EQ(0, engine_init()); }
};

TEST_F(EngineSections, FindNamedIgnoresCaseAndTakesTheFirst) {
    // This is the live record, not a copy. envs_find_named() and envs_key170() take no record
    // argument and read this one.
    setup_envs_t* envs = setup_envs();
    envs->named_count = 3;
    envs->named[0] = {str_dup("Top"), 1, 2};
    envs->named[1] = {str_dup("Drill"), 3, 4};
    // Equal to the entry before it when case is ignored. The look-up for DRILL must return 3 and 4
    // from index 1, not 5 and 6 from here.
    envs->named[2] = {str_dup("drill"), 5, 6};
    envs->named[3] = {str_dup("Past"), 7, 8}; // beyond the count
    envs->value_170 = 42;

    const envs_named_t* found = envs_find_named("DRILL");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->a, 3);
    EXPECT_EQ(found->b, 4);
    EXPECT_EQ(envs_find_named("Past"), nullptr);
    EXPECT_EQ(envs_find_named("Bottom"), nullptr);
    // A null name is a plain miss and gives null, like a name that is not in the table.
    EXPECT_EQ(envs_find_named(nullptr), nullptr);
    EXPECT_EQ(envs_key170(), 42);
}

TEST_F(SettingsSections, PlsTexts) {
    // Keys 120 and 130 are absent here, because a text that is not set gets no line at all.
    EXPECT_EQ(file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_pls_write(f, &pls_)); }),
              section(kPls, {"100\t:0.0", "110\t:0.0", "140\t:0", "150\t:0", "160\t:1"}));

    pls_.value_a = 2.5;
    pls_.text_a = str_dup("two words");
    pls_.text_b = str_dup("one");
    pls_.value_160 = 0;
    const Lines written = file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_pls_write(f, &pls_)); });
    // Index 3 because keys 100 and 110 come first. The text goes out without quotes in spite of
    // its blank, unlike the names under key 240.
    EXPECT_EQ(written[3], "120\t:two words");
    EXPECT_EQ(written[4], "130\t:one");

    setup_pls_t read{};
    setup_pls_defaults(&read);
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_EQ(file_.read(kPls, [&](setf_t* f) { return setup_pls_read(f, &read); }), ST_OK);
    EXPECT_DOUBLE_EQ(read.value_a, 2.5);
    EXPECT_STREQ(read.text_a,
                 "two"); // a text with a blank reads back as its first word
    EXPECT_STREQ(read.text_b, "one");
    EXPECT_EQ(read.value_160, 0);
    setup_pls_release(&read);

    // pls_ still holds 2.5, two texts and 0 for key 160 from above. Afterwards value_160 is 1
    // although the file does not mention it, so a read starts from the defaults and not from the
    // old content. A key with nothing after the colon leaves a null text, not an empty one.
    read_pls({"100\t:nan", "120\t:", "999\t:x"});
    EXPECT_DOUBLE_EQ(pls_.value_a, 0.0);
    EXPECT_EQ(pls_.text_a, nullptr);
    EXPECT_EQ(pls_.value_160, 1);
}

// The default text has no 160 line, since an empty name is left out.
TEST_F(SettingsSections, OdbName) {
    EXPECT_EQ(
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_odb_write(f, &odb_)); }),
        section(kOdb, {"100\t:0", "110\t:0", "120\t:0", "130\t:1.0", "140\t:1.0", "150\t:0.1"}));

    EXPECT_EQ(str_copy(odb_.name, sizeof odb_.name, "job one"), ST_OK);
    odb_.value_110 = 4;
    odb_.scale_b = 25.4;
    const Lines written = file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_odb_write(f, &odb_)); });
    // Six numeric keys fill indexes 1 to 6, so the name is at 7. It is quoted, and that is why it
    // comes back whole below.
    EXPECT_EQ(written[7], "160\t:\"job one\"");
    // Zeroed only, without the defaults. The section writes all its numeric keys, so the values
    // checked below can come from the file.
    setup_odb_t read{};
    ASSERT_EQ(file_.read(kOdb, [&](setf_t* f) { return setup_odb_read(f, &read); }), ST_OK);
    EXPECT_STREQ(read.name, "job one");
    EXPECT_EQ(read.value_110, 4);
    EXPECT_DOUBLE_EQ(read.scale_b, 25.4);
    EXPECT_DOUBLE_EQ(read.value_150, 0.1);

    const std::string long_name(50, 'n');
    // A name of 50 characters is cut to the first 35 rather than refused. The inf replaces the
    // default scale of 1.0 by 0.0, so a bad number does not fall back to the default.
    read_odb({"160\t:" + long_name, "130\t:inf"});
    EXPECT_EQ(std::string(odb_.name), long_name.substr(0, 35));
    EXPECT_DOUBLE_EQ(odb_.scale_a, 0.0);
}

// A null record or a null file is refused with ST_BAD_ARG, while the _of functions hand a null
// root on as null.
TEST_F(SettingsSections, NullArguments) {
    EXPECT_EQ(setup_envs_reset(nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_pls_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_odb_reset(nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_envs_read(nullptr, &envs_), ST_BAD_ARG);
    EXPECT_EQ(setup_pls_write(nullptr, &pls_), ST_BAD_ARG);
    EXPECT_EQ(setup_odb_write(nullptr, &odb_), ST_BAD_ARG);
    setup_envs_release(nullptr); // null does nothing, and does not crash
    EXPECT_EQ(setup_envs_of(nullptr), nullptr);
    EXPECT_EQ(setup_pls_of(nullptr), nullptr);
    EXPECT_EQ(setup_odb_of(nullptr), nullptr);
}

// Tests that the functions for the whole record reach the three sections: init sets their
// defaults, assign copies them deeply, and release frees them.
TEST_F(EngineSections, WholeRecordCarriesTheNewSections) {
    setup_t root{};
    setup_init_all(&root);
    EXPECT_EQ(root.envs.margin_260, 12);
    EXPECT_EQ(root.pls.value_160, 1);
    EXPECT_DOUBLE_EQ(root.odb.value_150, 0.1);

    root.envs.named_count = 1;
    root.envs.named[0] = {str_dup("Top"), 1, 2};
    root.pls.text_b = str_dup("plot");
    EXPECT_EQ(str_copy(root.odb.name, sizeof root.odb.name, "job"), ST_OK);
    setup_t copy{};
    setup_assign_all(root, &copy);
    EXPECT_STREQ(copy.envs.named[0].name, "Top");
    // Both records are released below, so shared names or texts would be freed twice.
    EXPECT_NE(copy.envs.named[0].name, root.envs.named[0].name);
    EXPECT_STREQ(copy.pls.text_b, "plot");
    EXPECT_NE(copy.pls.text_b, root.pls.text_b);
    EXPECT_STREQ(copy.odb.name, "job");
    setup_release_all(&root);
    setup_release_all(&copy);
    // Release also sets the pointers to null, so a released record holds no dangling names.
    EXPECT_EQ(copy.envs.named[0].name, nullptr);
    EXPECT_EQ(copy.pls.text_b, nullptr);
}

TEST_F(EngineSections, SnapshotPutsTheNewSectionsBack) {
    setup_envs()->named_count = 1;
    setup_envs()->named[0] = {str_dup("Keep"), 1, 2};
    setup_pls()->text_a = str_dup("before");
    setup_odb()->value_100 = 9;
    // The snapshot must hold its own copies of the texts, because the reset that follows clears
    // the current record.
    setup_snapshot();

    setup_reset_all_cur();
    EXPECT_EQ(setup_envs()->named_count, 0);
    // Gives the restore something to replace. Starting from the empty record alone would not show
    // that an existing text gives way to the saved one.
    setup_pls()->text_a = str_dup("after");
    setup_odb()->value_100 = 1;

    setup_restore();
    ASSERT_EQ(setup_envs()->named_count, 1);
    EXPECT_STREQ(setup_envs()->named[0].name, "Keep");
    EXPECT_STREQ(setup_pls()->text_a, "before");
    EXPECT_EQ(setup_odb()->value_100, 9);
}

} // namespace
