// The machine of a machine line: made by the kind of its type, current while its line holds it
// and let go with it; the run's machine chosen by the same kind; the line's port and baud rate
// read from and written into its PCNATIV.SYS with the kind's defaults, refused when they name
// nothing the line could open; and the serial ports this computer offers.

#include "app/machine_line.h"
#include "app/machine_line_link.h"
#include "app/serial_port_list.h"
#include "grbl/grbl_machine.h"
#include "grbl/grbl_run_machine.h"
#include "machine/machine.h"
#include "machine/machine_types.h"
#include "machine/run/link_run_machine.h"
#include "machine/seeds_machine.h"
#include "mware/machine_settings.h"
#include "mware/machine_tool_file.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using machine::TMachineKind;

void write_file(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// The settings the GRBL machine of the line in the folder is made with.
grbl::TGrblLineSettings GrblLineSettings(const std::string& line_folder) {
    const std::unique_ptr<machine::TMachine> made =
        MakeLineMachine(machine::kGrblMachineType, line_folder, machine::MainProgramPolicy());
    return dynamic_cast<grbl::TGrblMachine&>(*made).LineSettings();
}

// Which machine each type's line gets: the seeds' types the seeds' machine, the GRBL type a
// GRBL controller, a type the suite does not drive none.
TEST(MachineLineFactory, EachKindMakesItsMachineAndAnUnknownTypeNone) {
    const testing_support::TempDir line;
    const struct {
        int type;
        bool seeds, grbl;
    } cases[] = {{2, true, false},
                 {6, true, false},
                 {14, true, false},
                 {machine::kGrblMachineType, false, true},
                 {5, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<machine::TMachine> made =
            MakeLineMachine(c.type, line.path(), machine::MainProgramPolicy());
        EXPECT_EQ(dynamic_cast<machine::TSeedsMachine*>(made.get()) != nullptr, c.seeds);
        EXPECT_EQ(dynamic_cast<grbl::TGrblMachine*>(made.get()) != nullptr, c.grbl);
        if (made) {
            EXPECT_EQ(&made->Policy(), &machine::MainProgramPolicy());
        }
    }
    const std::unique_ptr<machine::TMachine> calibration =
        MakeLineMachine(2, line.path(), machine::CalibrationPolicy());
    EXPECT_EQ(&calibration->Policy(), &machine::CalibrationPolicy());
}

TEST(MachineLineFactory, AGrblControllerTakesTheLinesPortAndBaudRate) {
    const testing_support::TempDir line;
    const auto grbl_settings = [&] { return GrblLineSettings(line.path()); };
    // No file yet: no port, GRBL's own rate.
    EXPECT_EQ(grbl_settings().Port, "");
    EXPECT_EQ(grbl_settings().Baud, 115200);
    write_file(LineLinkFile(line.path()), "[Link]\nPort=/dev/ttyACM3\nBaudRate=57600\n");
    EXPECT_EQ(grbl_settings().Port, "/dev/ttyACM3");
    EXPECT_EQ(grbl_settings().Baud, 57600);
}

// The probe's feed, search depth and plate thickness of section Probe of the line's PROC.SYS; a
// value that is no number or lies outside its range keeps the default, as does a missing key.
TEST(MachineLineFactory, AGrblControllerTakesTheLinesProbeSettings) {
    const testing_support::TempDir line;
    const auto grbl_settings = [&] { return GrblLineSettings(line.path()); };
    const grbl::TGrblLineSettings defaults;
    EXPECT_DOUBLE_EQ(grbl_settings().ProbePlate, 0) << "no plate unless the line names one";
    const struct {
        const char* probe;
        double feed, depth, plate;
    } cases[] = {
        {"Feed=120\nDepth=4.5\nPlateThickness=0.8\n", 120, 4.5, 0.8},
        {"Feed=fast\nDepth=0x10\nPlateThickness=-1\n", defaults.ProbeFeed, defaults.ProbeDepth, 0},
        {"Feed=0\nDepth=1000\n", defaults.ProbeFeed, defaults.ProbeDepth, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        write_file(LineLinkFile(line.path()), "[Link]\nPort=/dev/ttyACM3\n");
        write_file(line.path() + "/" + mware::process_file_name, std::string("[Probe]\n") + c.probe);
        const grbl::TGrblLineSettings settings = grbl_settings();
        EXPECT_DOUBLE_EQ(settings.ProbeFeed, c.feed);
        EXPECT_DOUBLE_EQ(settings.ProbeDepth, c.depth);
        EXPECT_DOUBLE_EQ(settings.ProbePlate, c.plate);
        EXPECT_EQ(settings.Port, "/dev/ttyACM3");
    }
}

TEST(MachineLine, ItsMachineIsCurrentWhileHeldAndAReplacementKeepsTheState) {
    const testing_support::TempDir line;
    machine::TMachine& fallback = machine::CurrentMachine();
    mware::TMachineSettings settings;
    {
        TMachineLine held(MakeLineMachine(2, line.path(), machine::MainProgramPolicy()), settings);
        EXPECT_EQ(&machine::CurrentMachine(), &held.Machine());
        EXPECT_EQ(&held.Machine().State().Settings(), &settings);
        held.Machine().State().Proc.P1ABS = {12.5, -40};
        held.Replace(
            MakeLineMachine(machine::kGrblMachineType, line.path(), machine::MainProgramPolicy()));
        EXPECT_NE(dynamic_cast<grbl::TGrblMachine*>(&held.Machine()), nullptr);
        EXPECT_EQ(&machine::CurrentMachine(), &held.Machine());
        EXPECT_EQ(held.Machine().State().Proc.P1ABS.x, 12.5);
        EXPECT_EQ(held.Machine().State().Proc.P1ABS.y, -40);
        EXPECT_EQ(&held.Machine().State().Settings(), &settings);
    }
    EXPECT_EQ(&machine::CurrentMachine(), &fallback);
}

// The run's machine follows the kind of the line's type; a GRBL type over a machine of
// another kind has none (nothing would reach the controller).
TEST(RunMachineChoice, TheLinesKindChoosesTheRunsMachine) {
    const testing_support::TempDir line;
    machine::TSeedsMachine seeds;
    const std::unique_ptr<machine::TMachine> controller =
        MakeLineMachine(machine::kGrblMachineType, line.path(), machine::MainProgramPolicy());
    const struct {
        const char* what;
        machine::TMachine& machine;
        int type;
        bool link_run, grbl_run;
    } cases[] = {
        {"seeds", seeds, 2, true, false},
        {"a type the table does not know", seeds, 5, true, false},
        {"GRBL", *controller, machine::kGrblMachineType, false, true},
        {"GRBL type, seeds machine", seeds, machine::kGrblMachineType, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<machine_run::TRunMachine> run = MakeRunMachine(
            c.machine, c.type, [] { return false; }, false);
        EXPECT_EQ(dynamic_cast<machine_run::TLinkRunMachine*>(run.get()) != nullptr, c.link_run);
        EXPECT_EQ(dynamic_cast<grbl::TGrblRunMachine*>(run.get()) != nullptr, c.grbl_run);
    }
}

TEST(LineLink, TheKindsDefaultsServeUntilTheFileNamesAPortAndARate) {
    const testing_support::TempDir line;
    const struct {
        TMachineKind kind;
        const char* port;
        int rate;
    } defaults[] = {{TMachineKind::Seeds, "USB", 38400}, {TMachineKind::Grbl, "", 115200}};
    for (const auto& d : defaults) {
        const TLineLink link = ReadLineLink(line.path(), d.kind);
        EXPECT_EQ(link.Port, d.port);
        EXPECT_EQ(link.BaudRate, d.rate);
    }
    // A port the machine layer refuses (a control character) leaves the defaults.
    write_file(LineLinkFile(line.path()), "[Link]\nPort=/dev/tty\x01USB0\nBaudRate=9600\n");
    EXPECT_EQ(ReadLineLink(line.path(), TMachineKind::Grbl).Port, "");
    EXPECT_EQ(ReadLineLink(line.path(), TMachineKind::Grbl).BaudRate, 115200);
}

TEST(LineLink, WritingKeepsTheFilesOtherKeysAndReadsBackTheSame) {
    const testing_support::TempDir folder;
    const std::string line = folder.file("grbl");
    write_file(LineLinkFile(line),
               "[Link]\nPort=/dev/ttyUSB0\nReplyTimeout=900\n[PostInfo]\nFile=posts.sys\n");
    std::string error;
    ASSERT_TRUE(WriteLineLink(line, {"/dev/serial/by-id/usb-grbl-if00", 230400}, error)) << error;
    const TLineLink read = ReadLineLink(line, TMachineKind::Grbl);
    EXPECT_EQ(read.Port, "/dev/serial/by-id/usb-grbl-if00");
    EXPECT_EQ(read.BaudRate, 230400);
    const TMemIniFile ini(LineLinkFile(line));
    EXPECT_EQ(ini.ReadInteger("Link", "ReplyTimeout", 0), 900);
    EXPECT_EQ(ini.ReadString("PostInfo", "File", ""), "posts.sys");
    // A folder the line cannot make: false with the reason, nothing written.
    write_file(folder.file("plain"), "x");
    EXPECT_FALSE(WriteLineLink(folder.file("plain/line"), {"/dev/ttyUSB0", 115200}, error));
    EXPECT_FALSE(error.empty());
}

bool only_pty_exists(const std::string& path) {
    return path == "/dev/pts/4";
}

TEST(LineLink, APortThatNamesNothingOpenableIsRefused) {
    const struct {
        TMachineKind kind;
        TLineLink link;
        TLineLinkFault fault;
    } cases[] = {
        {TMachineKind::Grbl, {"/dev/pts/4", 115200}, TLineLinkFault::None},
        {TMachineKind::Grbl, {"", 115200}, TLineLinkFault::NoPort},
        {TMachineKind::Grbl, {"/dev/ttyUSB7", 115200}, TLineLinkFault::PortMissing},
        // The seeds' USB pipes are no device path; a GRBL controller has none.
        {TMachineKind::Seeds, {"USB", 38400}, TLineLinkFault::None},
        {TMachineKind::Grbl, {"USB", 115200}, TLineLinkFault::PortMissing},
        {TMachineKind::Grbl, {"/dev/pts/4\n$X", 115200}, TLineLinkFault::BadPort},
        {TMachineKind::Grbl, {"/dev/pts/4", 115201}, TLineLinkFault::BadRate},
        {TMachineKind::Grbl, {"/dev/pts/4", 0}, TLineLinkFault::BadRate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.Port + " " + std::to_string(c.link.BaudRate));
        EXPECT_EQ(CheckLineLink(c.link, c.kind, only_pty_exists), c.fault);
    }
}

TEST(SerialPortList, TheStableNamesFirstElseTheAdaptersSorted) {
    const testing_support::TempDir dev;
    EXPECT_TRUE(ListSerialPorts(dev.file("none")).empty());
    for (const char* name : {"ttyUSB1", "ttyACM0", "ttyS0", "ttyUSB0", "console"})
        write_file(dev.file(name), "");
    EXPECT_EQ(
        ListSerialPorts(dev.path()),
        (std::vector<std::string>{dev.file("ttyACM0"), dev.file("ttyUSB0"), dev.file("ttyUSB1")}));
    for (const char* name : {"usb-Arduino_Uno_123-if00", "usb-1a86_USB_Serial-if00-port0"})
        write_file(dev.file(std::string("serial/by-id/") + name), "");
    EXPECT_EQ(ListSerialPorts(dev.path()),
              (std::vector<std::string>{dev.file("serial/by-id/usb-1a86_USB_Serial-if00-port0"),
                                        dev.file("serial/by-id/usb-Arduino_Uno_123-if00")}));
}

} // namespace
