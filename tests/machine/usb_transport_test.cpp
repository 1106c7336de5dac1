// The USB transport over a fake USB library: the machine's pipes, and the three ways a USB
// machine fails a user (not there, not allowed, unplugged), each with its message.

#include "machine/command_layer.h"
#include "machine/krusb.h"
#include "machine/result_codes.h"
#include "machine/usb_transport.h"
#include "simulated_machine.h"
#include "usb_fake.h"

#include <gmock/gmock.h>

using machine_testing::FakeUsbDevice;
using machine_testing::FakeUsbLibrary;
using testing::HasSubstr;

namespace {

class UsbTransport : public machine_testing::SimulatedMachine {
protected:
    // Replaces the simulator set up by the base fixture with a transport over the fake. Nothing is
    // opened yet, so a test may fill the device before or after this call, as long as it does so
    // before the command concerned.
    void UseFake(std::uint16_t vendor = 0x1209, std::uint16_t product = 0x0001) {
        State().Proc.SIMMODE = 0;
        // The fake answers only what a test gives it; the rest (the closing) times out soon.
        machine::CommState().Timeouts.ReplyMs = 100;
        machine::SetTransport(std::make_unique<machine::TUsbTransport>(
            std::make_unique<FakeUsbLibrary>(device), vendor, product));
    }
    // Outlives the transport that refers to it, because the base TearDown drops the transport
    // before the fixture's members are destroyed.
    FakeUsbDevice device;
};

TEST_F(UsbTransport, CommandsGoOutOnTheWritePipeAndAnswersComeFromTheReadPipe) {
    UseFake();
    // One answer for each of the three commands below. The last two are split in the middle of a
    // reply, so the reader has to join packets until the carriage return.
    device.answers = {"R0\r", "R|0\r", "X10 Y|20 Z0\r"};
    EXPECT_EQ(Cmd_Init(), 0);
    EXPECT_EQ(Mach_SetSpeed(400), 0);
    EXPECT_EQ(Cmd_RP(), 0);
    EXPECT_EQ(device.written, "C\rS 400\rRP\r");
    EXPECT_EQ(State().StepPos.x, 10);
    EXPECT_EQ(State().StepPos.y, 20);
    EXPECT_EQ(machine::CurrentTransport()->Name(), "USB 1209:0001");
}

struct UsbFailure {
    const char* what;
    bool present;
    bool accessible;
    int code;
    const char* message;
};

// GoogleTest finds this by the argument's type and prints the case name instead of the bytes of
// the struct.
void PrintTo(const UsbFailure& failure, std::ostream* out) {
    *out << failure.what;
}

class UsbOpenFailures : public UsbTransport, public testing::WithParamInterface<UsbFailure> {};

TEST_P(UsbOpenFailures, GiveTheirMessage) {
    device.present = GetParam().present;
    device.accessible = GetParam().accessible;
    UseFake();
    EXPECT_EQ(Cmd_Init(), GetParam().code);
    // Exactly one message: the user is told once, even though the failure passes through several
    // layers.
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_THAT(scripted.messages()[0].text, HasSubstr(GetParam().message));
    EXPECT_FALSE(machine::LinkOpen());
}

// The last argument names each case after its "what", which must therefore be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsbOpenFailures,
    testing::Values(UsbFailure{"Missing", false, true, machine::kNoDevice,
                               "No machine was found on USB (USB 1209:0001)"},
                    UsbFailure{"NoRights", true, false, machine::kNoAccess,
                               "Install the access rule with the driver installer drvsetup"}),
    [](const testing::TestParamInfo<UsbFailure>& info) { return std::string(info.param.what); });

// The fake has product 0001 and the transport asks for 0002, which must end in the same code as a
// missing machine.
TEST_F(UsbTransport, AnotherDeviceIsNotTakenForTheMachine) {
    UseFake(0x1209, 0x0002);
    EXPECT_EQ(Cmd_Init(), machine::kNoDevice);
}

TEST_F(UsbTransport, AnUnpluggedCableEndsTheLinkAtOnce) {
    UseFake();
    device.answers = {"R0\r"};
    ASSERT_EQ(Cmd_Init(), 0);
    // Pulled only after a successful connection, so the next command meets a link that was open.
    // The code must be the lost link and not a missing reply.
    device.unplugged = true;
    EXPECT_EQ(Mach_SetSpeed(400), machine::kLinkLost);
    EXPECT_FALSE(machine::LinkOpen());
    EXPECT_THAT(scripted.messages().back().text,
                HasSubstr("The connection to the machine was lost (USB 1209:0001)"));
}

TEST_F(UsbTransport, ASilentMachineEndsTheReadAtItsTimeOut) {
    UseFake();
    machine::CommState().Timeouts.ReplyMs = 100;
    EXPECT_EQ(Cmd_Init(), machine::kNoReply);
    // The wait went in slices.
    EXPECT_GT(device.reads, 1);
}

// Numbers no step count can be would wrap into another position: the reply is refused and
// nothing stored changes.
TEST_F(UsbTransport, RepliesWithNumbersBeyondAStepCountAreRefused) {
    // The limits are those of a signed 32-bit number: one above the greatest and one below the
    // least are refused, while the last case holds both limits themselves and passes. "R-23" shows
    // that an ordinary negative result is still read as the machine's own error.
    const struct {
        const char* reply;
        int code;
    } cases[] = {{"X2147483648 Y0 Z0\r", machine::kBadReply},
                 {"X0 Y-2147483649 Z0\r", machine::kBadReply},
                 {"X0 Y0 Z99999999999999999999\r", machine::kBadReply},
                 {"R-99999999999\r", machine::kBadReply},
                 {"R-23\r", machine::kBeyondTravel},
                 {"X2147483647 Y-2147483648 Z7\r", machine::kOk}};
    for (const auto& c : cases) {
        UseFake();
        device.answers = {"R0\r", c.reply};
        ASSERT_EQ(Cmd_Init(), 0);
        // Marks the stored position. It must stay at 1 even in the accepted case, since
        // Cmd_RPRecord hands the position to its argument only.
        State().StepPos = {1, 2, 3};
        machine::TStepPos read{};
        EXPECT_EQ(Cmd_RPRecord(read), c.code) << c.reply;
        if (c.code == machine::kOk)
            EXPECT_EQ(read.y, -2147483648LL) << c.reply;
        else
            EXPECT_THAT(scripted.messages().back().text,
                        HasSubstr(c.code == machine::kBadReply ? "could not be read"
                                                               : "beyond its travel"))
                << c.reply;
        EXPECT_EQ(State().StepPos.x, 1) << c.reply;
    }
    // The surface probe's first value likewise.
    UseFake();
    // 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits, a believable
    // height. The 7 in z shows whether anything was stored.
    device.answers = {"R0\r", "R0\r", "Z4294967296\r"};
    ASSERT_EQ(Cmd_Init(), 0);
    double z = 7;
    EXPECT_NE(Mach_DetectSurface(z), 0);
    EXPECT_EQ(z, 7);
}

TEST_F(UsbTransport, PollingTakesOneWaitingCharacterAtATime) {
    UseFake();
    // The first packet answers the connection; "OK" stays waiting without any further command.
    // Both letters come in one packet, so the second must be kept for the next poll.
    device.answers = {"R0\r|OK"};
    ASSERT_EQ(Cmd_Init(), 0);
    char c = 0;
    int count = -1;
    EXPECT_EQ(Comm_PollChar(c, count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(c, 'O');
    EXPECT_EQ(Comm_PollChar(c, count), 0);
    EXPECT_EQ(c, 'K');
    // With nothing waiting the poll still succeeds, and only the count of 0 tells that no
    // character came.
    EXPECT_EQ(Comm_PollChar(c, count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(UsbTransport, TheExportedFunctionsWorkOnTheLinksTransport) {
    UseFake();
    machine::LinkSettings().UsbVendor = 0x1209;
    // Krusb_Open makes a transport of the real USB library, which finds no such machine here
    // or cannot open it; either way it answers a code and does not hang.
    const int opened = Krusb_Open();
    EXPECT_TRUE(opened == machine::kNoDevice || opened == machine::kNoAccess ||
                opened == machine::kPortFailed)
        << opened;
    char buffer[8];
    int count = -1;
    // After the failed opening the count must be set to 0, not left at its starting -1, and
    // closing must still succeed.
    EXPECT_EQ(Krusb_Read(buffer, sizeof buffer, &count, 0), machine::kNotConnected);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Krusb_Write("C\r", 2, 10), machine::kNotConnected);
    EXPECT_EQ(Krusb_Close(), 0);
}

} // namespace
