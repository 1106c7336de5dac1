#include "grbl/grbl_code_texts.h"
#include "grbl/grbl_messages.h"

#include <gtest/gtest.h>

namespace grbl {
namespace {

TEST(GrblMessages, ClassifiesEveryKindOfLine) {
    const struct {
        const char* line;
        TLineKind kind;
        int code;
        const char* text;
    } cases[] = {
        {"ok", TLineKind::Ok, 0, ""},
        {"ok\r\n", TLineKind::Ok, 0, ""},
        {"", TLineKind::Empty, 0, ""},
        {"error:22", TLineKind::Error, 22, ""},
        {"ALARM:2", TLineKind::Alarm, 2, ""},
        {"[MSG:Caution: Unlocked]", TLineKind::Message, 0, "Caution: Unlocked"},
        {"[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]", TLineKind::ParserState, 0,
         "G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0"},
        {"[VER:1.1h.20190825:]", TLineKind::Feedback, 0, "[VER:1.1h.20190825:]"},
        {"$110=500.000", TLineKind::Setting, 110, "500.000"},
        {"$10=1", TLineKind::Setting, 10, "1"},
        {"Grbl 1.1h ['$' for help]", TLineKind::Welcome, 0, "1.1h"},
        {"<Idle|MPos:0,0,0>", TLineKind::Status, 0, "<Idle|MPos:0,0,0>"},
        {">G54:ok", TLineKind::Startup, 0, "G54:ok"},
        // Near misses are not taken for what they resemble.
        {"okay", TLineKind::Unknown, 0, "okay"},
        {"error:", TLineKind::Unknown, 0, "error:"},
        {"error:2x", TLineKind::Unknown, 0, "error:2x"},
        {"ALARM:1234", TLineKind::Unknown, 0, "ALARM:1234"},
        {"$110=", TLineKind::Unknown, 0, "$110="},
        {"$x=1", TLineKind::Unknown, 0, "$x=1"},
        {"$N0=G21", TLineKind::Unknown, 0, "$N0=G21"},
        {"Grbl help", TLineKind::Unknown, 0, "Grbl help"},
        {"\x7f#@", TLineKind::Unknown, 0, "\x7f#@"},
    };
    for (const auto& c : cases) {
        const TLine line = ClassifyLine(c.line);
        EXPECT_EQ(line.Kind, c.kind) << c.line;
        EXPECT_EQ(line.Code, c.code) << c.line;
        EXPECT_EQ(line.Text, c.text) << c.line;
    }
}

TEST(GrblMessages, ProbeReportGivesPositionAndContact) {
    const TLine touched = ClassifyLine("[PRB:1.000,-2.000,-0.125:1]");
    ASSERT_EQ(touched.Kind, TLineKind::Probe);
    EXPECT_TRUE(touched.ProbeTouched);
    EXPECT_DOUBLE_EQ(touched.Position.Y, -2);
    EXPECT_DOUBLE_EQ(touched.Position.Z, -0.125);
    const TLine missed = ClassifyLine("[PRB:0.000,0.000,-10.000:0]");
    ASSERT_EQ(missed.Kind, TLineKind::Probe);
    EXPECT_FALSE(missed.ProbeTouched);
    for (const char* bad : {"[PRB:1,2:1]", "[PRB:1,2,3:2]", "[PRB:1,2,3]", "[PRB:a,b,c:1]"})
        EXPECT_EQ(ClassifyLine(bad).Kind, TLineKind::Unknown) << bad;
}

TEST(GrblMessages, CodeTextsInBothLanguages) {
    EXPECT_EQ(ErrorText(22, false), "error:22 Feed rate has not yet been set or is undefined.");
    EXPECT_EQ(ErrorText(22, true), "error:22 送り速度が設定されていません。");
    EXPECT_EQ(AlarmText(2, false).rfind("ALARM:2 G-code motion target exceeds machine travel.", 0),
              0u);
    EXPECT_NE(AlarmText(2, true).find("移動範囲"), std::string::npos);
    // Every code GRBL 1.1 sends has a text in each language; an unknown one keeps its number.
    for (int code : {1, 9, 15, 20, 33, 38})
        for (bool japanese : {false, true})
            EXPECT_EQ(ErrorText(code, japanese).find("nknown"), std::string::npos) << code;
    for (int code = 1; code <= 9; ++code)
        EXPECT_EQ(AlarmText(code, true).find("不明"), std::string::npos) << code;
    EXPECT_EQ(ErrorText(99, false), "error:99 Unknown error.");
    EXPECT_EQ(AlarmText(99, true), "ALARM:99 不明なアラームです。");
}

} // namespace
} // namespace grbl
