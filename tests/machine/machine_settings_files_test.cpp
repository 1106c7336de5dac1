// The machine line's settings files as the machine layer reads and writes them, in both
// builds, and what a damaged file leaves behind.

#include "machine/link_settings.h"
#include "machine/machine.h"
#include "machine/machine_settings_files.h"
#include "machine/machine_state.h"
#include "mware/mw_conditions.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace {

// Each test writes settings files into a temporary folder, calls the Mach_ functions on it, and
// checks the live state, the messages shown to the user and the text left on disk.
// Mach_LoadSettings comes first in nearly every test, because saving and importing take no folder
// and work on the one last loaded. The state, the machine policy and the link settings are global
// to the process, so they are put back after each test. The user services are scripted, so a
// refusal becomes a message the test can read.
class MachineSettingsFiles : public ::testing::Test {
protected:
    MachineSettingsFiles() : services_(scripted) {}
    // These globals outlive the fixture. Without the reset, the calibration policy or a loaded
    // port would carry over into the next test and change what it saves or finds as a default.
    void TearDown() override {
        machine::MachineState().Reset();
        machine::MachineState().Settings() = mware::TMachineSettings();
        machine::CurrentMachine().SetPolicy(machine::MainProgramPolicy());
        machine::LinkSettings() = machine::TLinkSettings();
    }
    void Write(const char* name, const std::string& text) {
        platform::write_file_atomically(folder.file(name), text);
    }
    std::string Read(const char* name) const {
        std::string text;
        platform::read_file(folder.file(name), text);
        return text;
    }
    machine::TMachineState& State() { return machine::MachineState(); }

    testing_support::TempDir folder;
    platform::ScriptedUserServices scripted;

private:
    // Declared after scripted, so it is built once that object exists and is gone before it is
    // destroyed. It keeps answering through the same object, which is why a test may assign a
    // fresh value to scripted and still find the new messages there.
    platform::ScopedUserServices services_;
};

// Pairs are parted by a semicolon in [ProcSection] but by a comma in [ATCPOSINF]. The blank in
// "1000, 2000" and the key Unknown are there for the save tests: the first is normalised away, the
// second must survive.
const char* const process_file = "[ProcSection]\n"
                                 "Type=2\n"
                                 "XYResolt=0.002;0.0025\n"
                                 "ZResolt=0.0005\n"
                                 "P1ABS=12.5;-40\n"
                                 "ZposInf=42;1.5;6\n"
                                 "BoardT=1.2\n"
                                 "OriginCross=89.75\n"
                                 "SLimitFlag=1\n"
                                 "SLimit0=0;-200\n"
                                 "SLimit1=300;0\n"
                                 "REMAINDISP=1\n"
                                 "Unknown=kept\n"
                                 "[ATCPOSINF]\n"
                                 "ATCNO01=1000, 2000\n";

TEST_F(MachineSettingsFiles, LoadReadsTheMachineLayersKeysBesideMwaresSettings) {
    Write("PROC.SYS", process_file);
    Write("PCNATIV.SYS", "[Link]\nPort=/dev/ttyACM0\nBaudRate=115200\nUsbDevice=abcd:0123\n");
    // The first argument is the process type. The result is 1 when the process file was taken and
    // 0 when it was refused.
    EXPECT_EQ(Mach_LoadSettings(2, 1, folder.path()), 1);
    const machine::TProcSection& p = State().Proc;
    EXPECT_DOUBLE_EQ(p.XResolt, 0.002);
    EXPECT_DOUBLE_EQ(p.YResolt, 0.0025);
    EXPECT_DOUBLE_EQ(p.ZResolt, 0.0005);
    EXPECT_DOUBLE_EQ(p.P1ABS.y, -40);
    EXPECT_DOUBLE_EQ(p.ZposInf[0], 42);
    EXPECT_DOUBLE_EQ(p.ZposInf[2], 6);
    EXPECT_DOUBLE_EQ(p.OriginCross, 89.75);
    // The number in the key is the index: ATCNO01 fills element 1, not element 0.
    EXPECT_EQ(p.ATCPOSINF[1].y, 2000);
    EXPECT_TRUE(State().SoftLimits().SLimitFlag);
    EXPECT_EQ(State().SettingsLoaded, 1u);
    EXPECT_EQ(machine::LinkSettings().Port, "/dev/ttyACM0");
    EXPECT_EQ(machine::LinkSettings().BaudRate, 115200);
    // UsbDevice is read as hexadecimal vendor:product, so abcd:0123 gives the vendor 0xabcd.
    EXPECT_EQ(machine::LinkSettings().UsbVendor, 0xabcd);
}

// A value beyond the physical range of its key would turn into wrong motion (a resolution of
// 2.3283064e-9 mm once made a 10 mm move 4 294 967 363 steps, sent wrapped as "M 67,67"): the
// file is refused where it is read, naming the key and the file, and the defaults serve.
TEST_F(MachineSettingsFiles, ASettingOutsideItsPhysicalRangeIsRefusedNamingTheKeyAndTheFile) {
    // The language is fixed before the load because the message is worded during it, and the
    // expected text below is English.
    testing_support::ScopedEnv language("LC_ALL", "C");
    // The cases leave the range on both sides: 30 and 179.9 lie either side of the default angle
    // of 90. In "0.001;5" the first half is good, so this case fails unless the second half is
    // checked too.
    const struct {
        const char* line;
        const char* key;
    } cases[] = {
        {"XYResolt=2.3283064e-9;2.3283064e-9", "XYResolt"},
        {"XYResolt=0.001;5", "XYResolt"},
        {"ZResolt=1e-7", "ZResolt"},
        {"OriginCross=30", "OriginCross"},
        {"OriginCross=179.9", "OriginCross"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Drops the messages of the case before, so that the count of one below belongs to this
        // file alone.
        scripted = platform::ScriptedUserServices();
        // P1ABS is valid and stands before the bad line. A reader that stored values as it went
        // would leave 12.5 behind; the check for 0 below shows that a refusal covers the whole
        // file.
        Write("PROC.SYS", std::string("[ProcSection]\nType=2\nP1ABS=12.5;-40\n") + c.line + "\n");
        EXPECT_EQ(Mach_LoadSettings(2, 1, folder.path()), 0);
        ASSERT_EQ(scripted.messages().size(), 1u);
        EXPECT_THAT(scripted.messages()[0].text,
                    HasSubstr(folder.file("PROC.SYS") + ": [ProcSection] " + c.key + ": "));
        EXPECT_THAT(scripted.messages()[0].text, HasSubstr("lies outside the range"));
        const machine::TProcSection& p = State().Proc;
        EXPECT_DOUBLE_EQ(p.XResolt, 0.001) << "the defaults serve";
        EXPECT_DOUBLE_EQ(p.P1ABS.x, 0) << "nothing of the refused file is taken";
        EXPECT_DOUBLE_EQ(p.OriginCross, 90);
    }
}

TEST_F(MachineSettingsFiles, ARangeRefusalIsToldInJapaneseToAJapaneseUser) {
    testing_support::ScopedEnv language("LC_ALL", "ja_JP.UTF-8");
    Write("PROC.SYS", "[ProcSection]\nXYResolt=2.3283064e-9;0.001\n");
    EXPECT_EQ(Mach_LoadSettings(2, 1, folder.path()), 0);
    ASSERT_EQ(scripted.messages().size(), 1u);
    // The value is printed from the parsed number, not echoed from the file: "2.3283064e-9" comes
    // back as "2.3283064e-09".
    EXPECT_THAT(scripted.messages()[0].text,
                HasSubstr("[ProcSection] XYResolt: 2.3283064e-09 は範囲 1e-05 から 0.1 "
                          "(mm/ステップ) の外にあります。"));
}

// A port holding a NUL byte, a line end or another control character names no device and once
// reached the access rule as it stood: it is refused where the file is read, with a message
// that names the key and the file, and the link keeps its defaults.
TEST_F(MachineSettingsFiles, APortWithAControlCharacterIsRefusedNamingTheKeyAndTheFile) {
    using namespace std::string_literals;
    testing_support::ScopedEnv language("LC_ALL", "C");
    Write("PROC.SYS", process_file);
    // The s suffix keeps the whole literal, with its NUL and what follows; a plain C string would
    // end at "/dev/ttyUSB0" and be a valid port. The escape \x7f ends at the U only because U is
    // no hexadecimal digit.
    for (const std::string& port :
         {"/dev/ttyUSB0\0\", RUN+=\"/bin/sh"s, "/dev/ttyUSB0\rX"s, "/dev/tty\x7fUSB0"s}) {
        scripted = platform::ScriptedUserServices();
        Write("PCNATIV.SYS", "[Link]\nPort=" + port + "\nBaudRate=115200\n");
        // The load still succeeds: a refused link section costs only the link its settings, while
        // a refused PROC.SYS makes the result 0.
        EXPECT_EQ(Mach_LoadSettings(2, 1, folder.path()), 1);
        ASSERT_EQ(scripted.messages().size(), 1u);
        EXPECT_EQ(scripted.messages()[0].text,
                  folder.file("PCNATIV.SYS") +
                      ": [Link] Port: the port name holds a control character (a NUL byte, a "
                      "line end ...); the setting is refused and the link keeps its defaults.");
        EXPECT_EQ(machine::LinkSettings().Port, "USB");
        // The file's 115200 is valid by itself, yet the default stays, because the section is
        // taken whole or not at all.
        EXPECT_EQ(machine::LinkSettings().BaudRate, 38400);
    }
}

TEST(LinkSettings, APortRefusalIsToldInJapaneseToAJapaneseUser) {
    testing_support::TempDir folder;
    platform::write_file_atomically(folder.file("PCNATIV.SYS"), "[Link]\nPort=/dev/tty\tS0\n");
    testing_support::ScopedEnv language("LC_ALL", "ja_JP.UTF-8");
    machine::TLinkSettings link;
    // 9600 is neither the default of 38400 nor a value from the file, so finding it afterwards
    // proves the reader left the structure alone rather than resetting it.
    link.BaudRate = 9600;
    try {
        machine::ReadLinkSettings(TMemIniFile(folder.file("PCNATIV.SYS")), link);
        // Reached only if nothing was thrown. It records a failure without ending the test, so the
        // checks after the catch still run.
        ADD_FAILURE() << "the port was taken";
    } catch (const EConvertError& refused) {
        EXPECT_EQ(std::string(refused.what()),
                  folder.file("PCNATIV.SYS") +
                      ": [Link] Port: ポート名に制御文字 (NUL バイト、改行など) が含まれています。"
                      "この設定は使わず、接続は既定の設定のままです。");
    }
    EXPECT_EQ(link.Port, "USB");
    EXPECT_EQ(link.BaudRate, 9600) << "nothing of the section was taken";
}

TEST_F(MachineSettingsFiles, SaveWritesTheKeysBackAndKeepsTheOthers) {
    Write("PROC.SYS", process_file);
    ASSERT_EQ(Mach_LoadSettings(2, 1, folder.path()), 1);
    State().Proc.BoardT = 1.6;
    // CMROFFST is absent from the file as written, so this also shows that a save adds keys the
    // file lacked.
    State().Proc.CMROFFST = {25.5, -3.25};
    State().SoftLimits().SLimit1 = {250, 0};
    EXPECT_EQ(Mach_SaveSettings(), 1);
    const std::string text = Read("PROC.SYS");
    EXPECT_THAT(text, HasSubstr("BoardT=1.6\n"));
    EXPECT_THAT(text, HasSubstr("CMROFFST=25.5;-3.25\n"));
    EXPECT_THAT(text, HasSubstr("XYResolt=0.002;0.0025\n"));
    EXPECT_THAT(text, HasSubstr("SLimit1=250;0\n"));
    EXPECT_THAT(text, HasSubstr("ATCNO01=1000,2000\n"));
    EXPECT_THAT(text, HasSubstr("Unknown=kept\n"));

    // What was written reads back the same.
    ASSERT_EQ(Mach_LoadSettings(2, 1, folder.path()), 1);
    EXPECT_DOUBLE_EQ(State().Proc.CMROFFST.y, -3.25);
    EXPECT_DOUBLE_EQ(State().Proc.BoardT, 1.6);
}

TEST_F(MachineSettingsFiles, TheCalibrationBuildWritesRealsWithSixDecimalsAndKeepsTheSoftLimits) {
    // The policy decides how a save writes. Under this one reals get six decimals, even those not
    // edited, as P1ABS shows.
    machine::CurrentMachine().SetPolicy(machine::CalibrationPolicy());
    Write("PROC.SYS", process_file);
    ASSERT_EQ(Mach_LoadSettings(2, 1, folder.path()), 1);
    State().Proc.BoardT = 1.6;
    State().Proc.REMAINDISP = 0;
    State().SoftLimits().SLimit1 = {250, 0};
    State().SoftLimits().SLimitFlag = false;
    EXPECT_EQ(Mach_SaveSettings(), 1);
    const std::string text = Read("PROC.SYS");
    EXPECT_THAT(text, HasSubstr("BoardT=1.600000\n"));
    EXPECT_THAT(text, HasSubstr("P1ABS=12.500000;-40.000000\n"));
    // The old text stays as it stood, without six decimals: the soft limits and REMAINDISP are
    // left out of this build's save, not rewritten with their old values.
    EXPECT_THAT(text, HasSubstr("SLimit1=300;0\n"));
    EXPECT_THAT(text, HasSubstr("SLimitFlag=1\n"));
    EXPECT_THAT(text, HasSubstr("REMAINDISP=1\n"));
    // The live values stay for the rest of the run.
    EXPECT_DOUBLE_EQ(State().SoftLimits().SLimit1.x, 250);
}

TEST_F(MachineSettingsFiles, ADamagedFileIsReportedAndNothingIsWrittenOverIt) {
    std::string damaged = process_file;
    // The 10 is the length of "BoardT=1.2"; the two must change together.
    damaged.replace(damaged.find("BoardT=1.2"), 10, "BoardT=thick");
    Write("PROC.SYS", damaged);
    EXPECT_EQ(Mach_LoadSettings(2, 1, folder.path()), 0);
    ASSERT_FALSE(scripted.messages().empty());
    EXPECT_THAT(scripted.messages().back().text, HasSubstr("BoardT"));
    EXPECT_DOUBLE_EQ(State().Proc.BoardT, machine::TProcSection().BoardT);
    // After a refused load the state holds defaults. Saving them would replace the user's settings
    // with them, so the save is refused and the file stays byte for byte.
    EXPECT_EQ(Mach_SaveSettings(), 0);
    EXPECT_EQ(Read("PROC.SYS"), damaged);
}

TEST_F(MachineSettingsFiles, ResolutionsMustBePositive) {
    Write("PROC.SYS", "[ProcSection]\nXYResolt=0;0.001\n");
    EXPECT_EQ(Mach_LoadSettings(2, 1, folder.path()), 0);
    EXPECT_DOUBLE_EQ(State().Proc.XResolt, 0.001);
}

TEST_F(MachineSettingsFiles, ConfigTypeAndFilePaths) {
    // The folder is empty here: a missing PROC.SYS is no error, and the type 8 checked below can
    // only come from the arguments.
    ASSERT_EQ(Mach_LoadSettings(8, 1, folder.path()), 1);
    Mach_WriteConfigType(8);
    EXPECT_EQ(Read("Config.sys"), "[system]\nType=8\n");
    std::string path;
    EXPECT_EQ(Mach_SettingsFilePath("Work.ini", path), 1);
    EXPECT_EQ(path, folder.file("Work.ini"));
    EXPECT_EQ(State().Proc.Type, 8);
}

TEST_F(MachineSettingsFiles, ToolParametersComeFromTheTableOfTheProcessType) {
    ASSERT_EQ(Mach_LoadSettings(2, 1, folder.path()), 1);
    mware::TMachineToolTables& tools = State().Settings().Tools;
    tools.RinkTool[2].SpindleSpeed = 20;
    tools.HoleTool[7].SpindleSpeed = 30;
    tools.GaiTool[2].SpindleSpeed = 40;
    machine::TToolParams params;
    // Types three apart share a table: 0 and 3, 1 and 4, 2 and 5. The three distinct speeds tell
    // which table answered. The last three cases are a tool number beyond its table, twice, and a
    // type that has none.
    const struct {
        int process, tool, result, speed;
    } cases[] = {{0, 2, 1, 20}, {3, 2, 1, 20},  {1, 7, 1, 30},   {4, 7, 1, 30}, {2, 2, 1, 40},
                 {5, 2, 1, 40}, {0, 30, 0, -1}, {1, 300, 0, -1}, {6, 0, 0, -1}};
    for (const auto& c : cases) {
        // The -1 is a marker: a refused call must leave the caller's structure untouched.
        params.SpindleSpeed = -1;
        EXPECT_EQ(Mach_GetToolParams(c.process, c.tool, params), c.result) << c.process;
        EXPECT_EQ(params.SpindleSpeed, c.speed) << c.process << " " << c.tool;
    }
}

TEST_F(MachineSettingsFiles, ConditionValuesComeFromTheListOfTheProcessType) {
    mware::TMWConditions conditions;
    conditions.Holes = {0.8, 1.0};
    conditions.Outlines = {0.2};
    conditions.OutwardForms = {2.0};
    EXPECT_DOUBLE_EQ(Mach_GetConditionValue(1, 1, 0), 0);
    Mach_AttachConditions(&conditions);
    // Type 1 with index 1 picks the second hole, 1.0. Zero is the answer when nothing is attached,
    // when the index is past the end (2 in a list of two) and for an unknown type.
    EXPECT_DOUBLE_EQ(Mach_GetConditionValue(1, 1, 0), 1.0);
    EXPECT_DOUBLE_EQ(Mach_GetConditionValue(4, 0, 0), 0.8);
    EXPECT_DOUBLE_EQ(Mach_GetConditionValue(3, 0, 0), 0.2);
    EXPECT_DOUBLE_EQ(Mach_GetConditionValue(5, 0, 0), 2.0);
    EXPECT_DOUBLE_EQ(Mach_GetConditionValue(1, 2, 0), 0);
    EXPECT_DOUBLE_EQ(Mach_GetConditionValue(7, 0, 0), 0);
    // The conditions are local to this test, so they are detached before they go out of scope.
    Mach_AttachConditions(nullptr);
}

TEST_F(MachineSettingsFiles, PostInformationLoadAndSave) {
    ASSERT_EQ(Mach_LoadSettings(2, 1, folder.path()), 1);
    mware::TPostInfoTable table = mware::EmptyPostInfoTable();
    table[0].Name = "V-cutter";
    table[0].CutDistance = 12.5;
    EXPECT_EQ(Mach_SavePostInfo("/Posts.CDM", folder.path(), table), 1);
    mware::TPostInfoTable read;
    EXPECT_EQ(Mach_LoadPostInfo("/Posts.CDM", folder.path(), read), 1);
    EXPECT_EQ(read[0].Name, "V-cutter");
    EXPECT_DOUBLE_EQ(read[0].CutDistance, 12.5);
    EXPECT_EQ(Mach_LoadPostInfo("/Missing.CDM", folder.path(), read), 0);
    // A failed load empties the table instead of leaving "V-cutter" from the load before.
    EXPECT_EQ(read[0].Name, "");
}

TEST_F(MachineSettingsFiles, TableImportTakesWorkIniIntoTheSettingsAndProcSys) {
    Write("PROC.SYS", process_file);
    ASSERT_EQ(Mach_LoadSettings(2, 1, folder.path()), 1);
    // In Work.ini the ATCNO keys stand in [ProcSection] itself, not in a section of their own as
    // in PROC.SYS.
    Write("Work.ini", "[ProcSection]\nType=2\nPRODUCTNO=M-77\nOriginCross=90.125\n"
                      "ATCNO03=300,400\nSUBCHACK=1\n");
    EXPECT_EQ(Mach_ImportTable(), 1);
    EXPECT_EQ(State().Proc.PRODUCTNO, "M-77");
    EXPECT_DOUBLE_EQ(State().Proc.OriginCross, 90.125);
    EXPECT_EQ(State().Proc.ATCPOSINF[3].x, 300);
    EXPECT_EQ(State().Proc.SUBCHACK, 1);
    // No save is called here: the import itself writes PROC.SYS.
    const std::string text = Read("PROC.SYS");
    EXPECT_THAT(text, HasSubstr("PRODUCTNO=M-77\n"));
    EXPECT_THAT(text, HasSubstr("ATCNO03=300,400\n"));
}

TEST_F(MachineSettingsFiles, ADamagedTableLeavesTheSettingsAndProcSysAsTheyWere) {
    Write("PROC.SYS", process_file);
    ASSERT_EQ(Mach_LoadSettings(2, 1, folder.path()), 1);
    // PRODUCTNO is good and comes before the damaged ATCNO03, so an import that applied keys one
    // by one would leave M-77 behind.
    Write("Work.ini", "[ProcSection]\nPRODUCTNO=M-77\nATCNO03=300,x\n");
    EXPECT_EQ(Mach_ImportTable(), 0);
    EXPECT_EQ(State().Proc.PRODUCTNO, "");
    EXPECT_EQ(Read("PROC.SYS"), process_file);
}

} // namespace
