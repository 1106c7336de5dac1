#include "grbl/grbl_stream.h"

#include <gtest/gtest.h>

#include <deque>

namespace grbl {
namespace {

// Records what is sent, as the controller's receive buffer would hold it: every line until it
// is acknowledged, real-time bytes apart.
class TRecordingChannel : public TByteChannel {
public:
    bool Send(std::string_view bytes) override {
        if (fail)
            return false;
        if (bytes.size() == 1 && bytes != "\n" &&
            std::string_view("?!~\x18\x85").find(bytes[0]) != std::string_view::npos) {
            realtime += bytes;
            return true;
        }
        EXPECT_EQ(bytes.back(), '\n');
        lines.push_back(std::string(bytes.substr(0, bytes.size() - 1)));
        unacknowledged.push_back(bytes.size());
        held += bytes.size();
        peak = std::max(peak, held);
        return true;
    }
    // The controller takes the oldest line out of its buffer.
    void TakeOldest() {
        ASSERT_FALSE(unacknowledged.empty());
        held -= unacknowledged.front();
        unacknowledged.pop_front();
    }

    std::vector<std::string> lines;
    std::deque<std::size_t> unacknowledged;
    std::size_t held = 0;
    std::size_t peak = 0;
    std::string realtime;
    bool fail = false;
};

std::vector<TProgramLine> prepared(const std::vector<std::string>& program) {
    std::vector<TProgramLine> lines;
    TProgramLine flawed;
    EXPECT_EQ(PrepareProgram(program, lines, flawed), TProgramFlaw::None);
    return lines;
}

// A program of lines of many lengths, so that the buffer's end falls anywhere in a line.
std::vector<std::string> varied_program(int count) {
    std::vector<std::string> program;
    for (int i = 0; i < count; ++i)
        program.push_back("G1 X" + std::to_string(i) + "." + std::string(i % 7, '5') + " Y" +
                          std::to_string(i * 3 % 11) + " F" + std::to_string(100 + i % 5));
    return program;
}

TEST(GrblStream, KeepsTheBufferFullAndNeverOverfull) {
    TRecordingChannel channel;
    TStreamer streamer(channel);
    const std::vector<std::string> program = varied_program(200);
    streamer.Start(prepared(program));
    ASSERT_TRUE(streamer.Pump());
    // More than one line goes out before any answer: the buffer is filled, not waited on.
    EXPECT_GT(channel.lines.size(), 5u);
    EXPECT_GT(channel.held, kReceiveBufferSize - 20);
    while (streamer.State() == TStreamState::Streaming) {
        EXPECT_LE(channel.held, kReceiveBufferSize);
        EXPECT_EQ(streamer.BytesInFlight(), channel.held);
        channel.TakeOldest();
        ASSERT_TRUE(streamer.Take(ClassifyLine("ok")));
        ASSERT_TRUE(streamer.Pump());
    }
    EXPECT_EQ(streamer.State(), TStreamState::Done);
    EXPECT_LE(channel.peak, kReceiveBufferSize);
    EXPECT_EQ(streamer.Acknowledged(), program.size());
    ASSERT_EQ(channel.lines.size(), program.size());
    for (std::size_t i = 0; i < program.size(); ++i)
        EXPECT_EQ(channel.lines[i], CleanLine(program[i])) << i;
}

// Lines appended while the stream runs (or after every line was acknowledged) go out in order
// behind the others with the buffer kept full; a failed stream takes none.
TEST(GrblStream, AppendedLinesFollowInOrderAndAFailedStreamTakesNone) {
    TRecordingChannel channel;
    TStreamer streamer(channel);
    const std::vector<std::string> program = varied_program(60);
    const std::vector<TProgramLine> lines = prepared(program);
    streamer.Start({lines.begin(), lines.begin() + 20});
    ASSERT_TRUE(streamer.Pump());
    for (std::size_t next = 20; streamer.State() == TStreamState::Streaming;) {
        EXPECT_LE(channel.held, kReceiveBufferSize);
        channel.TakeOldest();
        ASSERT_TRUE(streamer.Take(ClassifyLine("ok")));
        // Ten more lines every few answers, and once more after the stream ran dry.
        if (next < lines.size() &&
            (streamer.Acknowledged() % 7 == 0 || streamer.Acknowledged() == streamer.Total())) {
            streamer.Append({lines.begin() + static_cast<long>(next),
                             lines.begin() + static_cast<long>(next + 10)});
            next += 10;
        }
        ASSERT_TRUE(streamer.Pump());
    }
    EXPECT_EQ(streamer.State(), TStreamState::Done);
    ASSERT_EQ(channel.lines.size(), program.size());
    for (std::size_t i = 0; i < program.size(); ++i)
        EXPECT_EQ(channel.lines[i], CleanLine(program[i])) << i;

    streamer.Append(prepared({"G1 X1"}));
    ASSERT_TRUE(streamer.Pump());
    streamer.Take(ClassifyLine("error:20"));
    ASSERT_EQ(streamer.State(), TStreamState::Failed);
    streamer.Append(prepared({"G1 X2"}));
    ASSERT_TRUE(streamer.Pump());
    EXPECT_EQ(channel.lines.back(), "G1X1") << "nothing after the failure";
    EXPECT_EQ(streamer.State(), TStreamState::Failed);
}

TEST(GrblStream, AnErrorStopsTheStreamAndNamesTheLine) {
    TRecordingChannel channel;
    TStreamer streamer(channel);
    const std::vector<std::string> program = {
        "G21 (millimetres)", "", "G90", "G1 X1 F100", "G5 X2", "G1 X3", "G1 X4"};
    streamer.Start(prepared(program));
    streamer.Pump();
    const std::size_t sent = channel.lines.size();
    EXPECT_EQ(sent, 6u); // every line fits at once
    for (int i = 0; i < 3; ++i)
        streamer.Take(ClassifyLine("ok"));
    streamer.Take(ClassifyLine("error:20"));
    EXPECT_EQ(streamer.State(), TStreamState::Failed);
    EXPECT_FALSE(streamer.Failure().Alarm);
    EXPECT_EQ(streamer.Failure().Code, 20);
    EXPECT_EQ(streamer.Failure().LineNumber, 5u);
    EXPECT_EQ(streamer.Failure().LineText, "G5X2");
    // The answers of the lines still in the buffer are taken, but nothing more is sent.
    streamer.Take(ClassifyLine("ok"));
    streamer.Pump();
    EXPECT_EQ(channel.lines.size(), sent);
    EXPECT_EQ(streamer.State(), TStreamState::Failed);
}

TEST(GrblStream, AnAlarmStopsTheStreamAtTheOldestLineWaiting) {
    TRecordingChannel channel;
    TStreamer streamer(channel, 16);
    streamer.Start(prepared({"G0 X1", "G0 X2", "G0 X900", "G0 X3", "G0 X4"}));
    streamer.Pump();
    EXPECT_EQ(channel.lines.size(), 2u); // 6 + 6 bytes; a third would make 19 > 16
    streamer.Take(ClassifyLine("ok"));
    streamer.Pump();
    streamer.Take(ClassifyLine("ok"));
    streamer.Pump();
    streamer.Take(ClassifyLine("ALARM:2"));
    EXPECT_EQ(streamer.State(), TStreamState::Failed);
    EXPECT_TRUE(streamer.Failure().Alarm);
    EXPECT_EQ(streamer.Failure().Code, 2);
    EXPECT_EQ(streamer.Failure().LineNumber, 3u);
    EXPECT_EQ(streamer.Failure().LineText, "G0X900");
    EXPECT_EQ(streamer.BytesInFlight(), 0u);
    streamer.Pump();
    EXPECT_EQ(channel.lines.size(), 4u);
}

// A limit switch met while the last moves run: every line was acknowledged, but the program
// has not ended until the controller is idle, so the alarm still fails it, naming no line.
TEST(GrblStream, AnAlarmWhileTheLastMovesRunFailsTheStreamNamingNoLine) {
    TRecordingChannel channel;
    TStreamer streamer(channel, 64);
    streamer.Start(prepared({"G1 X-300 F1000", "G0 X0"}));
    streamer.Pump();
    streamer.Take(ClassifyLine("ok"));
    streamer.Take(ClassifyLine("ok"));
    ASSERT_EQ(streamer.State(), TStreamState::Done);
    EXPECT_TRUE(streamer.Take(ClassifyLine("ALARM:1")));
    EXPECT_EQ(streamer.State(), TStreamState::Failed);
    EXPECT_TRUE(streamer.Failure().Alarm);
    EXPECT_EQ(streamer.Failure().Code, 1);
    EXPECT_EQ(streamer.Failure().LineNumber, 0u);
}

TEST(GrblStream, RealtimeBytesGoOutOfBand) {
    TRecordingChannel channel;
    TStreamer streamer(channel);
    streamer.Start(prepared(varied_program(50)));
    streamer.Pump();
    const std::size_t held = streamer.BytesInFlight();
    for (TRealtime byte : {kStatusQuery, kFeedHold, kCycleStart, kJogCancel, kSoftReset})
        EXPECT_TRUE(streamer.SendRealtime(byte));
    EXPECT_EQ(channel.realtime, std::string("?!~\x85\x18"));
    EXPECT_EQ(streamer.BytesInFlight(), held);
    // An answer that is not an acknowledgement leaves the accounting alone.
    EXPECT_FALSE(streamer.Take(ClassifyLine("<Run|MPos:0,0,0>")));
    EXPECT_FALSE(streamer.Take(ClassifyLine("[MSG:Pgm End]")));
    EXPECT_EQ(streamer.BytesInFlight(), held);
}

TEST(GrblStream, ALostChannelFailsTheStream) {
    TRecordingChannel channel;
    channel.fail = true;
    TStreamer streamer(channel);
    streamer.Start(prepared({"G0 X1"}));
    EXPECT_FALSE(streamer.Pump());
    EXPECT_EQ(streamer.State(), TStreamState::Failed);
    EXPECT_TRUE(streamer.ChannelFailed());
}

TEST(GrblStream, PreparingTakesOffCommentsAndRefusesLongLines) {
    const struct {
        const char* line;
        const char* sent;
    } cases[] = {{"G1 X1 Y2 ; to the corner", "G1X1Y2"},
                 {"(header) G0 Z5 (safe)", "G0Z5"},
                 {"  M3 S1000\r", "M3S1000"},
                 {"; only a comment", ""},
                 {"%", ""}};
    for (const auto& c : cases) {
        const std::vector<TProgramLine> lines = prepared({c.line});
        if (*c.sent == '\0') {
            EXPECT_TRUE(lines.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].Text, c.sent);
        EXPECT_EQ(lines[0].Number, 1u);
    }
    std::vector<TProgramLine> lines;
    TProgramLine too_long;
    const std::string long_line = "G1 X" + std::string(90, '1');
    EXPECT_EQ(PrepareProgram({"G21", long_line, "G0 X0"}, lines, too_long), TProgramFlaw::TooLong);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(too_long.Number, 2u);
    EXPECT_EQ(too_long.Text, long_line);
}

// A byte the controller takes out of the stream would act at once (hold, resume, reset,
// status, overrides) instead of reaching its line: such a program is refused whole before
// anything is sent; in a comment, which is never sent, the same byte is harmless.
TEST(ProgramLines, ALineHoldingARealTimeByteRefusesTheProgram) {
    const std::vector<std::string> refused = {"G1 X1!",   "G1 X1 ~",   "G1 X?",
                                              "G1\x18X1", "G1 X1\x85", "G1 X1\x07"};
    for (const std::string& line : refused) {
        std::vector<TProgramLine> lines;
        TProgramLine flawed;
        EXPECT_EQ(PrepareProgram({"G21", "G0 X0", line}, lines, flawed), TProgramFlaw::RealTimeByte)
            << line;
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(flawed.Number, 3u);
    }
    EXPECT_EQ(prepared({"G1 X1 (hold! resume~ why?)", "G0 X0 ; done!"}).size(), 2u);
}

} // namespace
} // namespace grbl
