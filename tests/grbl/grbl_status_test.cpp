#include "grbl/grbl_status.h"

#include <gtest/gtest.h>

namespace grbl {
namespace {

TEST(GrblStatus, ReadsEveryField) {
    const auto report = ParseStatusReport(
        "<Hold:1|MPos:1.000,2.500,-0.250|FS:300,12000|WCO:0.500,0.500,-1.000|Pn:PZ|"
        "Ov:100,50,120|Bf:15,128|Ln:42>");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->State, TState::Hold);
    EXPECT_EQ(report->SubState, 1);
    EXPECT_TRUE(report->ReportedMachinePosition);
    EXPECT_DOUBLE_EQ(report->MachinePosition.Y, 2.5);
    EXPECT_DOUBLE_EQ(report->WorkPosition.X, 0.5);
    EXPECT_DOUBLE_EQ(report->WorkPosition.Z, 0.75);
    EXPECT_TRUE(report->OffsetSent);
    EXPECT_DOUBLE_EQ(report->Feed, 300);
    EXPECT_DOUBLE_EQ(report->Spindle, 12000);
    EXPECT_EQ(report->Pins, "PZ");
    ASSERT_TRUE(report->Overrides);
    EXPECT_EQ(report->Overrides->Rapid, 50);
    EXPECT_EQ(report->Overrides->Spindle, 120);
    ASSERT_TRUE(report->Buffer);
    EXPECT_EQ(report->Buffer->PlannerFree, 15);
    EXPECT_EQ(report->Buffer->ReceiveFree, 128);
    EXPECT_EQ(report->LineNumber, 42);
}

TEST(GrblStatus, WorkPositionGivesMachinePositionThroughTheKnownOffset) {
    // The offset comes only now and then: the last one known completes the report.
    const auto report = ParseStatusReport("<Idle|WPos:1.000,1.000,1.000|F:0>", {10, 20, -5});
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->ReportedMachinePosition);
    EXPECT_FALSE(report->OffsetSent);
    EXPECT_DOUBLE_EQ(report->MachinePosition.X, 11);
    EXPECT_DOUBLE_EQ(report->MachinePosition.Y, 21);
    EXPECT_DOUBLE_EQ(report->MachinePosition.Z, -4);
    EXPECT_EQ(report->SubState, -1);
}

TEST(GrblStatus, StatesByName) {
    const struct {
        const char* line;
        TState state;
        const char* name;
    } cases[] = {{"<Idle|MPos:0,0,0>", TState::Idle, "Idle"},
                 {"<Run|MPos:0,0,0>", TState::Run, "Run"},
                 {"<Jog|MPos:0,0,0>", TState::Jog, "Jog"},
                 {"<Alarm|MPos:0,0,0>", TState::Alarm, "Alarm"},
                 {"<Door:2|MPos:0,0,0>", TState::Door, "Door"},
                 {"<Check|MPos:0,0,0>", TState::Check, "Check"},
                 {"<Home|MPos:0,0,0>", TState::Home, "Home"},
                 {"<Sleep|MPos:0,0,0>", TState::Sleep, "Sleep"}};
    for (const auto& c : cases) {
        const auto report = ParseStatusReport(c.line);
        ASSERT_TRUE(report) << c.line;
        EXPECT_EQ(report->State, c.state) << c.line;
        EXPECT_STREQ(StateName(report->State), c.name);
    }
}

TEST(GrblStatus, UnknownFieldsArePassedOver) {
    const auto report = ParseStatusReport("<Idle|MPos:1,2,3|A:SFM|FS:0,0>");
    ASSERT_TRUE(report);
    EXPECT_DOUBLE_EQ(report->MachinePosition.Z, 3);
}

TEST(GrblStatus, MalformedReportsAreRefusedWhole) {
    const char* const cases[] = {
        "",
        "<>",
        "Idle|MPos:0,0,0",
        "<Idle|MPos:0,0,0",
        "<Walk|MPos:0,0,0>",           // no such state
        "<Idle>",                      // no position
        "<Idle|MPos:1.0,2.0>",         // two axes
        "<Idle|MPos:1.0,2.0,3.0,4.0>", // four
        "<Idle|MPos:1.0,x,3.0>",
        "<Idle|MPos:1.0,,3.0>",
        "<Idle|MPos:1,2,3|WPos:1,2,3>", // two positions
        "<Idle|MPos:1,2,3|WCO:1,2>",
        "<Idle|MPos:1,2,3|FS:100>",
        "<Idle|MPos:1,2,3|Bf:15>",
        "<Idle|MPos:1,2,3|Bf:-1,128>",
        "<Idle|MPos:1,2,3|Ov:100,100,1.5>",
        "<Idle|MPos:1,2,3|Pn:Q>",
        "<Idle|MPos:1,2,3|Ln:abc>",
        "<Hold:x|MPos:1,2,3>",
        "<Idle|MPos:nan,0,0>",
        "<Idle|MPos:1e999,0,0>",
        "<Idle|garbage|MPos:1,2,3>",
    };
    for (const char* line : cases)
        EXPECT_FALSE(ParseStatusReport(line)) << line;
}

} // namespace
} // namespace grbl
