/*
 * Sends engine messages into a project's log and checks which entries result. The message
 * functions take their text from the current message table, fill in the arguments and record the
 * result in the log of the bound project, or of the current one when nothing is bound. Each test
 * therefore starts with a fresh database, no binding and a small table of its own. The tests cover
 * merging of repeats, lookup and removal, copying from a reader's list, and what happens when a
 * project is deleted.
 */
#include "engine/base/message_files.h"
#include "engine/base/messages.h"
#include "engine/base/status.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/msg_log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// An empty database and a message file of the Gerber classes in a table of the test's own.
class MsgLog : public ::testing::Test {
protected:
    void SetUp() override {
        db_init();
        msg_log_bind(nullptr);
        // The table in use has to be saved before msf_use replaces it, as TearDown puts it back.
        previous_ = msf_current();
        msf_use(&table_);
        std::ofstream(dir_.file("engine.msf"))
            << "#class vrk/274x\n50 D%d is not defined\n70 region closed %g,%g %g,%g\n"
               "#class vrk/gbr\n40 cannot open %s\n";
        // The path names engine.dll, while the text was written next to it as engine.msf; the load
        // succeeds from that.
        ASSERT_EQ(msf_load(dir_.file("engine.dll").c_str(), nullptr, nullptr), 0);
    }
    void TearDown() override {
        msf_clear(&table_);
        // table_ is destroyed with the fixture, so it must not stay the current table.
        msf_use(previous_);
        db_term();
    }
    // Looks the project up on each call, so the result follows a change of binding within a test.
    static msg_log_t* log() { return msg_log_of(msg_log_project()); }

    testing_support::TempDir dir_;
    msf_table_t table_{nullptr, MSF_LANG_JAPANESE, {}, {}, {}, {}, 0, {}, nullptr, {}, nullptr};
    msf_table_t* previous_ = nullptr;
};

TEST_F(MsgLog, RepeatedMessagesAreCountedPerText) {
    for (int i = 0; i < 3; ++i)
        vrk274x_msg_50(12);
    // Class, number and finished text together identify an entry: three calls with 12 give one
    // entry counted 3, while 13 opens a second.
    ASSERT_EQ(log()->count, 1);
    EXPECT_EQ(log()->head->count, 3);
    EXPECT_STREQ(log()->head->cls, "vrk/274x");
    EXPECT_EQ(log()->head->number, 50);
    EXPECT_STREQ(log()->head->text, "D12 is not defined");
    vrk274x_msg_50(13);
    EXPECT_EQ(log()->count, 2);
    vrk274x_msg_70_points(1.5, 2, 3, 4);
    EXPECT_STREQ(log()->tail->text, "region closed 1.5,2 3,4");
}

TEST_F(MsgLog, MessagesMissingFromTheFileAreRecordedWithoutText) {
    vrk274x_msg_60(10);
    vrk274x_msg_60(11); // no text to tell them apart: one entry
    ASSERT_EQ(log()->count, 1);
    EXPECT_EQ(log()->head->text, nullptr);
    EXPECT_EQ(log()->head->count, 2);
    // The number comes back even though the table has no such class.
    EXPECT_EQ(msg_log_format("other", 7, 1), 7);
}

TEST_F(MsgLog, FindRemoveAndTheErrorAndWarningGroups) {
    msg_log_t* l = log();
    EXPECT_EQ(0, msg_log_add(l, "c", 9001, "w"));
    EXPECT_EQ(0, msg_log_add(l, "c", 8500, "e"));
    EXPECT_EQ(0, msg_log_add(l, "c", 10, "a"));
    EXPECT_EQ(0, msg_log_add(l, "c", 10, "b"));
    EXPECT_EQ(msg_log_first_error(l)->number, 8500);
    EXPECT_EQ(msg_log_first_warning(l)->number, 9001);
    msg_log_entry_t* found = nullptr;
    EXPECT_EQ(msg_log_find(l, "c", 10, "b", &found), ST_OK);
    EXPECT_STREQ(found->text, "b");
    // A null text matches any text, so the first entry with this class and number is found.
    EXPECT_EQ(msg_log_find(l, "c", 10, nullptr, &found), ST_OK);
    EXPECT_STREQ(found->text, "a");
    EXPECT_EQ(msg_log_find(l, "C", 10, nullptr, &found), ST_NOT_FOUND); // classes are exact
    // Removal takes out both entries numbered 10, not just the first. One of them was the tail, so
    // the tail must move back to 8500.
    ASSERT_EQ(msg_log_remove("c", 10), ST_OK);
    EXPECT_EQ(l->count, 2);
    EXPECT_EQ(l->tail->number, 8500);
    EXPECT_EQ(l->tail->next, nullptr);
    // Errors run from 8000 to 8999: the three calls give 0 + 1 + 1. For warnings 9000 counts and
    // 10000 does not.
    EXPECT_EQ(msg_is_error(7999) + msg_is_error(8000) + msg_is_error(8999), 2);
    EXPECT_EQ(msg_is_warning(9000) + msg_is_warning(10000), 1);
    EXPECT_EQ(0, msg_log_add(l, "c", 8001, "e2"));
    EXPECT_EQ(0, msg_log_add(l, "c", 8001, "e2")); // counted up, still one entry
    int32_t errors = -1;
    int32_t warnings = -1;
    ASSERT_EQ(prj_log_counts(&errors, &warnings), ST_OK);
    // Entries are counted, not occurrences: 8500 and 8001 make 2 although 8001 was added twice.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(prj_log_counts(nullptr, &warnings), ST_BAD_ARG);
}

TEST_F(MsgLog, ReaderMessagesAreCopiedOnceAndOnlyUpToTheCapacity) {
    msg_list_t reader;
    msg_list_init(&reader);
    msg_list_add(&reader, 1020, "X1Y2Q");
    msg_list_add(&reader, 1020, "X1Y2Q");
    msg_list_add(&reader, 1030, "D3");
    ASSERT_EQ(gbr_copy_reader_messages(&reader), ST_OK);
    ASSERT_EQ(gbr_copy_reader_messages(&reader), ST_OK); // the same entries are not added again
    ASSERT_EQ(log()->count, 2);
    // The class of a copied entry also carries the message number and, in brackets, how often the
    // reader reported it.
    EXPECT_STREQ(log()->head->cls, "%%%%util-ig 1020 [2]");
    // The count stays 0 even after the second copy, so copying does not count up as a repeated
    // message does.
    EXPECT_EQ(log()->head->count, 0);
    msg_log_entry_t* found = nullptr;
    EXPECT_EQ(gbr_find_reader_message(1030, &found), ST_OK);
    EXPECT_STREQ(found->text, "D3");
    // 103 is the beginning of 1030; the number has to match as a whole.
    EXPECT_EQ(gbr_find_reader_message(103, &found), ST_NOT_FOUND);

    msg_log_clear(log());
    // Different numbers keep the entries from merging, so the log really holds 256. The copy after
    // that adds nothing and still reports success.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(0, msg_log_add(log(), "fill", i, nullptr));
    ASSERT_EQ(gbr_copy_reader_messages(&reader), ST_OK);
    EXPECT_EQ(log()->count, 256);
    msg_list_clear(&reader);
}

TEST_F(MsgLog, TheLogGoesWithItsProjectAndTheBindingToo) {
    prj_t* other = nullptr;
    ASSERT_EQ(prj_new_named(db(), "other", &other), 0);
    msg_log_bind(other);
    vrkgbr_msg_40("/x.gbr");
    EXPECT_STREQ(msg_log_of(other)->head->text, "cannot open /x.gbr");
    ASSERT_EQ(prj_delete(db(), other), 0);
    // The deleted project's binding is gone: messages reach the current project.
    vrkgbr_msg_40("/y.gbr");
    // Only the second message is here; the first went into the log of the deleted project.
    EXPECT_EQ(log()->count, 1);
}

} // namespace
