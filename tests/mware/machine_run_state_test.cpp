// The run state of a machine line and its post information: every soft limit, the P3 point,
// the post file's name and folder and every field of every post come back as written, with the
// rest of each file kept; a damaged file raises naming its key and changes nothing; the
// settings load reports a damaged file, starts that part from its defaults and never writes
// over it; the settings save writes the process file, the PC file and the post file.
#include "mware/machine_run_state.h"
#include "mware/machine_settings.h"
#include "mware/post_info_table.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace {

using mware::TMachineRunState;
using mware::TPostInfoTable;

// Values that six decimals would not keep, negative ones, a kept companion of ZSLimit.
TMachineRunState filled_state() {
    // Thirds, sevenths and elevenths have no finite decimal form, so they come back equal only if
    // the writer puts out enough digits to identify the double.
    TMachineRunState s;
    s.SoftLimits.SLimit0 = {-1.0 / 3, 2.0 / 7};
    s.SoftLimits.SLimit1 = {300.125, 250.0 / 9};
    s.SoftLimits.MSLimit0 = {-5.5, -0.1};
    s.SoftLimits.MSLimit1 = {420.0 / 11, 333.3333333333333};
    s.SoftLimits.ZSLimit = 123456;
    // The rest holds a separator of its own, so a reader that stopped at the second semicolon
    // would lose the x.
    s.SoftLimits.ZSLimitRest = "7;x";
    s.SoftLimits.SLimitFlag = true;
    s.P3 = {12.0 / 13, -4.75};
    s.P3Read = true;
    s.PostName = "Post 2.CDM";
    s.PostPath = "/data/posts";
    return s;
}

// Doubles are compared with EXPECT_EQ, without a tolerance, because the files must keep the exact
// value. The checks don't stop at the first difference, so one run shows all fields that differ.
void expect_same(const TMachineRunState& a, const TMachineRunState& b) {
    const auto point = [](const mware::TMachinePoint& p, const mware::TMachinePoint& q) {
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
    };
    point(a.SoftLimits.SLimit0, b.SoftLimits.SLimit0);
    point(a.SoftLimits.SLimit1, b.SoftLimits.SLimit1);
    point(a.SoftLimits.MSLimit0, b.SoftLimits.MSLimit0);
    point(a.SoftLimits.MSLimit1, b.SoftLimits.MSLimit1);
    EXPECT_EQ(a.SoftLimits.ZSLimit, b.SoftLimits.ZSLimit);
    EXPECT_EQ(a.SoftLimits.ZSLimitRest, b.SoftLimits.ZSLimitRest);
    EXPECT_EQ(a.SoftLimits.SLimitFlag, b.SoftLimits.SLimitFlag);
    point(a.P3, b.P3);
    EXPECT_EQ(a.P3Read, b.P3Read);
    EXPECT_EQ(a.PostName, b.PostName);
    EXPECT_EQ(a.PostPath, b.PostPath);
}

// Number isn't set here; it comes from EmptyPostInfoTable. The other fields vary with the index,
// so entries that changed places would show.
TPostInfoTable filled_posts() {
    TPostInfoTable t = mware::EmptyPostInfoTable();
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double x = static_cast<double>(i);
        // Each third name has a comma, which is also the field separator of the post file, and a
        // letter outside ASCII. Index 0 gives "φ0, long", index 1 gives "T1".
        t[i].Name = i % 3 == 0 ? "φ" + std::to_string(i) + ", long" : "T" + std::to_string(i);
        t[i].LimitDistance = 1e6 / (x + 3);
        t[i].CutDistance = x / 7;
        t[i].Count = int(i * 11);
    }
    return t;
}

// Compares the first count entries, as a machine line may use fewer posts than the table holds.
// count must not exceed the table size.
void expect_same(const TPostInfoTable& a, const TPostInfoTable& b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(a[i].Number, b[i].Number) << i;
        EXPECT_EQ(a[i].Name, b[i].Name) << i;
        EXPECT_EQ(a[i].LimitDistance, b[i].LimitDistance) << i;
        EXPECT_EQ(a[i].CutDistance, b[i].CutDistance) << i;
        EXPECT_EQ(a[i].Count, b[i].Count) << i;
    }
}

class MachineRunState : public ::testing::Test {
protected:
    // Binary mode keeps carriage returns and line feeds as given on every platform. The stream is
    // a temporary, so the file is closed before the next statement reads it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder_.file(name), std::ios::binary) << text;
    }
    std::string path(const std::string& name) { return folder_.file(name); }

    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    testing_support::TempDir folder_;
};

TEST_F(MachineRunState, EveryValueComesBackAsWrittenAndTheRestOfTheFileIsKept) {
    // The old SLimit0 must be replaced, while the comment, Type and the other section must
    // survive.
    write("PROC.SYS", "; head\n[ProcSection]\nType=2\nSLimit0=1;1\n[Other]\nA=b\n");
    const TMachineRunState written = filled_state();
    TMemIniFile out(path("PROC.SYS"));
    // Both writers fill the same object in memory, and UpdateFile then puts the result on disk.
    // The read below opens the path anew, so it would see the old text without that call.
    mware::WriteProcessRunState(out, written);
    mware::WritePcRunState(out, written);
    out.UpdateFile();
    TMachineRunState read;
    const TMemIniFile in(path("PROC.SYS"));
    mware::ReadProcessRunState(in, path("PROC.SYS"), read);
    mware::ReadPcRunState(in, read);
    expect_same(read, written);
    const std::string text = testing_support::file_contents(path("PROC.SYS"));
    // rfind with position 0 can match only at the start of the text, so this checks the beginning
    // of the file.
    EXPECT_EQ(text.rfind("; head\n[ProcSection]\nType=2\n", 0), 0u);
    EXPECT_NE(text.find("[Other]\nA=b\n"), std::string::npos);
    EXPECT_NE(text.find("ZSLimit=123456;7;x"), std::string::npos);
}

// The fuzzing find: an empty ZSLimit before a carriage return and a tab wrote a rest field that
// read back as nothing.
TEST_F(MachineRunState, ZSLimitFieldsWrittenReadBackTheSame) {
    for (const char* value : {";\r\t", "5;\r", "5; 7 ;x\r\t", "5,\t"}) {
        // PrintToString shows control characters as escapes, so a failure names the value in
        // readable form.
        SCOPED_TRACE(testing::PrintToString(std::string(value)));
        write("PROC.SYS", std::string("[ProcSection]\nZSLimit=") + value);
        TMachineRunState first;
        mware::ReadProcessRunState(TMemIniFile(path("PROC.SYS")), path("PROC.SYS"), first);
        // The file is emptied first, so the second read can get its value only from what the
        // writer put there.
        write("PROC.SYS", "");
        TMemIniFile out(path("PROC.SYS"));
        mware::WriteProcessRunState(out, first);
        out.UpdateFile();
        TMachineRunState again;
        mware::ReadProcessRunState(TMemIniFile(path("PROC.SYS")), path("PROC.SYS"), again);
        // The first read is the reference: the test asks that a write and a read change nothing,
        // not which fields a given text yields.
        EXPECT_EQ(again.SoftLimits.ZSLimit, first.SoftLimits.ZSLimit);
        EXPECT_EQ(again.SoftLimits.ZSLimitRest, first.SoftLimits.ZSLimitRest);
    }
}

TEST_F(MachineRunState, MissingKeysKeepTheDefaultsAndCommasAlsoSeparatePoints) {
    // MSLimit1 uses a comma where the writer's form of ZSLimit has a semicolon. The keys left out
    // must give 0, an unread P3 and the default post name.
    write("PROC.SYS", "[ProcSection]\nMSLimit1=400,300\nSLimitFlag=1\n");
    TMachineRunState read;
    mware::ReadProcessRunState(TMemIniFile(path("PROC.SYS")), path("PROC.SYS"), read);
    mware::ReadPcRunState(TMemIniFile(path("PROC.SYS")), read);
    EXPECT_EQ(read.SoftLimits.MSLimit1.x, 400);
    EXPECT_EQ(read.SoftLimits.MSLimit1.y, 300);
    EXPECT_TRUE(read.SoftLimits.SLimitFlag);
    EXPECT_EQ(read.SoftLimits.SLimit1.x, 0);
    EXPECT_EQ(read.SoftLimits.ZSLimit, 0);
    EXPECT_FALSE(read.P3Read);
    EXPECT_EQ(read.PostName, "PostSTD.CDM");
    EXPECT_EQ(read.PostPath, "");
}

// The cases cover a word for a number, a point with one half, nan and inf, a number too large for
// 32 bits, a word for the flag and a point with both halves empty.
TEST_F(MachineRunState, ADamagedValueIsNamedAndChangesNothing) {
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"[ProcSection]\nSLimit0=1;wide\n", "[ProcSection] SLimit0"},
        {"[ProcSection]\nSLimit1=5\n", "[ProcSection] SLimit1"},
        {"[ProcSection]\nMSLimit0=nan;1\n", "[ProcSection] MSLimit0"},
        {"[ProcSection]\nMSLimit1=1;inf\n", "[ProcSection] MSLimit1"},
        {"[ProcSection]\nZSLimit=deep\n", "[ProcSection] ZSLimit"},
        {"[ProcSection]\nZSLimit=99999999999\n", "[ProcSection] ZSLimit"},
        {"[ProcSection]\nSLimitFlag=on\n", "[ProcSection] SLimitFlag"},
        {"[ProcSection]\nSLimitFlag=1\nP3ABS=;\n", "[ProcSection] P3ABS"},
    };
    for (const auto& c : cases) {
        write("PROC.SYS", c.text);
        // The state starts with values that differ from the defaults, so both a partly stored
        // result and a reset to defaults would show in the comparison after the catch.
        TMachineRunState state = filled_state();
        try {
            mware::ReadProcessRunState(TMemIniFile(path("PROC.SYS")), path("PROC.SYS"), state);
            // Reached only if the read didn't throw. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.text;
        } catch (const EConvertError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        expect_same(state, filled_state());
    }
}

TEST_F(MachineRunState, EveryPostComesBackAsWrittenWithCommasInNames) {
    write("PostSTD.CDM", "[Head]\nKept=1\n[PostInfo]\nPOSTNO30=30,old,1,2,3\n");
    const TPostInfoTable written = filled_posts();
    mware::WritePostInfoFile(path("PostSTD.CDM"), 30, written);
    // The braces set all fields to zero, so the numbers that match below must come from the read
    // and not from a prepared table.
    TPostInfoTable read{};
    ASSERT_TRUE(mware::ReadPostInfoFile(path("PostSTD.CDM"), 30, read));
    expect_same(read, written, 30);
    const std::string text = testing_support::file_contents(path("PostSTD.CDM"));
    EXPECT_NE(text.find("[Head]\nKept=1\n"), std::string::npos);
    // Index 0 traced: number 1, the name with its comma as it stands, 1e6 / 3, 0 / 7 and 0 * 11.
    // As the name isn't quoted, a reader has to take the first field and the last three as numbers
    // and all between them as the name.
    EXPECT_NE(text.find("POSTNO01=1,φ0, long,333333.3333333333,0,0"), std::string::npos);
}

TEST_F(MachineRunState, TheMachineLinesAtcNumbersBoundThePosts) {
    // 0 and numbers above the table's limit both give 30; a number between, such as 8, is taken as
    // it is.
    EXPECT_EQ(mware::PostInfoCountFor(0), 30u);
    EXPECT_EQ(mware::PostInfoCountFor(8), 8u);
    EXPECT_EQ(mware::PostInfoCountFor(99), 30u);
    write("PostSTD.CDM",
          "[PostInfo]\nPOSTNO01=1,a,1,2,3\nPOSTNO03=3,c,1,2,3\nPOSTNO04=4,d,1,2,3\n");
    // Starts from a filled table, so the empty names below prove that the read clears entries it
    // finds no key for. With count 3, POSTNO04 is in the file but must not be taken.
    TPostInfoTable read = filled_posts();
    ASSERT_TRUE(mware::ReadPostInfoFile(path("PostSTD.CDM"), 3, read));
    EXPECT_EQ(read[0].Name, "a");
    EXPECT_EQ(read[1].Name, ""); // missing: an empty post with its number
    EXPECT_EQ(read[1].Number, 2);
    EXPECT_EQ(read[2].Name, "c");
    EXPECT_EQ(read[3].Name, ""); // beyond the count
    EXPECT_EQ(read[3].Number, 4);
}

TEST_F(MachineRunState, ADamagedPostFileIsNamedAndTheTableKept) {
    // In order: a field too few, a word for a distance, a fraction for the count, a letter for the
    // number, no fields at all and an infinite distance.
    const char* const damaged[] = {
        "[PostInfo]\nPOSTNO01=1,a,1,2\n",          "[PostInfo]\nPOSTNO02=2,b,far,2,3\n",
        "[PostInfo]\nPOSTNO03=3,c,1,2,3.5\n",      "[PostInfo]\nPOSTNO04=x,d,1,2,3\n",
        "[PostInfo]\nPOSTNO05=no commas at all\n", "[PostInfo]\nPOSTNO06=6,f,1,inf,3\n",
    };
    for (const char* text : damaged) {
        write("PostSTD.CDM", text);
        TPostInfoTable table = filled_posts();
        try {
            mware::ReadPostInfoFile(path("PostSTD.CDM"), 30, table);
            ADD_FAILURE() << text;
        } catch (const EConvertError& error) {
            // The keys run from POSTNO01 to POSTNO06, so this common beginning fits each case; it
            // doesn't check which of them was named.
            EXPECT_NE(std::string(error.what()).find("[PostInfo] POSTNO0"), std::string::npos)
                << error.what();
        }
        expect_same(table, filled_posts(), 30);
    }
    TPostInfoTable table = filled_posts();
    // A missing file is no error: the read answers false without raising and leaves the table
    // alone.
    EXPECT_FALSE(mware::ReadPostInfoFile(path("missing.CDM"), 30, table));
    expect_same(table, filled_posts(), 30);
}

TEST_F(MachineRunState, APathSplitsIntoFolderAndNameThatJoinAgain) {
    // The name keeps its leading slash, so folder + name gives the path again with nothing put
    // between. A bare name such as R.CDM has an empty folder.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {{"/a/long/folder/P.CDM", "/a/long/folder", "/P.CDM"},
                 {"/b/Q.CDM", "/b", "/Q.CDM"},
                 {"R.CDM", "", "R.CDM"}};
    // Both strings hold old text and are used again from case to case with shorter results, so
    // leftovers of a longer value would show.
    std::string folder = "/a/longer/folder/than/the/next", name = "old";
    for (const auto& c : cases) {
        mware::SplitPostInfoPath(c.path, folder, name);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(folder + name, c.path);
    }
}

TEST_F(MachineRunState, TheSettingsSaveWritesEveryFileAndTheLoadReadsThemBack) {
    platform::ScriptedUserServices services;
    // The scope refers to services and must end first; locals are destroyed in reverse order, so
    // services has to be declared before it.
    platform::ScopedUserServices scope(services);
    const std::string line = folder_.file("qy");
    mware::TMachineSettings settings;
    ASSERT_TRUE(mware::LoadMachineSettings(settings, line)); // a new line: defaults
    settings.Run = filled_state();
    // filled_state names a folder outside the temporary one, so the path is emptied before the
    // save.
    settings.Run.PostPath = "";
    settings.PostInfo = filled_posts();
    ASSERT_EQ(mware::SaveMachineSettings(settings), 1);
    EXPECT_NE(testing_support::file_contents(line + "/PCNATIV.SYS").find("POSTNAME=Post 2.CDM"),
              std::string::npos);
    mware::TMachineSettings again;
    ASSERT_TRUE(mware::LoadMachineSettings(again, line));
    expect_same(again.Run, settings.Run);
    expect_same(again.PostInfo, settings.PostInfo, 30);
    EXPECT_TRUE(services.messages().empty());
}

TEST_F(MachineRunState, ADamagedFileStartsFromDefaultsWithAMessageAndIsNeverWrittenOver) {
    const std::string line = folder_.path();
    const std::string post = "[PostInfo]\nPOSTNO01=1,a,b,c,d\n";
    write("PostSTD.CDM", post);
    write("PROC.SYS", "[ProcSection]\nSLimitFlag=1\n");
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    mware::TMachineSettings settings;
    EXPECT_FALSE(mware::LoadMachineSettings(settings, line));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].text.find("POSTNO01"), std::string::npos);
    EXPECT_TRUE(settings.Run.SoftLimits.SLimitFlag); // the other files were read
    EXPECT_EQ(settings.PostInfo[0].Name, "");
    settings.PostInfo[0].Name = "new";
    // The save still succeeds: the damaged post file is left out, and the changed name reaches no
    // file.
    EXPECT_EQ(mware::SaveMachineSettings(settings), 1);
    EXPECT_EQ(testing_support::file_contents(line + "/PostSTD.CDM"), post);

    // A damaged process file: nothing of the line is written.
    const std::string proc = "[ProcSection]\nSLimit0=1;x\n";
    write("PROC.SYS", proc);
    write("PostSTD.CDM", "[PostInfo]\nPOSTNO01=1,a,1,2,3\n");
    // The same settings object is loaded again. SLimitFlag was true from the first load, so false
    // below shows that a damaged process file resets the run state, while the mended post file is
    // now read.
    EXPECT_FALSE(mware::LoadMachineSettings(settings, line));
    EXPECT_NE(services.messages().back().text.find("SLimit0"), std::string::npos);
    EXPECT_FALSE(settings.Run.SoftLimits.SLimitFlag);
    EXPECT_EQ(settings.PostInfo[0].Name, "a");
    // Taken before the save, with PostName changed afterwards, so any write of the PC file would
    // alter the text compared below.
    const std::string pc = testing_support::file_contents(line + "/PCNATIV.SYS");
    settings.Run.PostName = "Other.CDM";
    EXPECT_EQ(mware::SaveMachineSettings(settings), 0);
    EXPECT_EQ(testing_support::file_contents(line + "/PROC.SYS"), proc);
    EXPECT_EQ(testing_support::file_contents(line + "/PCNATIV.SYS"), pc);
    EXPECT_EQ(testing_support::file_contents(line + "/PostSTD.CDM"),
              "[PostInfo]\nPOSTNO01=1,a,1,2,3\n");
}

TEST_F(MachineRunState, AFailedPostFileSaveIsReportedAndKeepsTheOldFile) {
    const std::string old = "[PostInfo]\nPOSTNO01=1,old,1,2,3\n";
    write("PostSTD.CDM", old);
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    mware::TMachineSettings settings;
    ASSERT_TRUE(mware::LoadMachineSettings(settings, folder_.path()));
    settings.PostInfo[0].Name = "new";
    // The process file and the PC file go first; the third replacement is the post file's.
    static int replacements;
    replacements = 0;
    platform::set_write_fault_hook([](platform::write_step step) {
        if (step == platform::write_step::create)
            ++replacements;
        // && binds tighter than ?:, so EIO is returned when both conditions hold, otherwise 0 for
        // no fault. Failing at the rename means the new content was already prepared but the old
        // file not yet replaced.
        return replacements == 3 && step == platform::write_step::rename ? EIO : 0;
    });
    EXPECT_EQ(mware::SaveMachineSettings(settings), 0);
    // The hook is global, so it must be taken out before the test ends or it would act on the
    // writes of later tests.
    platform::set_write_fault_hook(nullptr);
    EXPECT_EQ(testing_support::file_contents(folder_.file("PostSTD.CDM")), old);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].text.find("PostSTD.CDM"), std::string::npos);
}

} // namespace
