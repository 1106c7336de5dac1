// Answers that come late are never taken for a later line's: a command whose answer came after
// its wait, and the lines of a stream that failed while later lines were on their way, are
// answered before the next command's own answer, which the link must still read as its own.
//
// The controller here is scripted (no timing of a process): each line it receives is answered
// at once, but the answers it was told to hold back come just before the next line's.

#include "grbl/grbl_link.h"
#include "machine/result_codes.h"
#include "machine/transport.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace grbl {
namespace {

constexpr char kWelcome[] = "\r\nGrbl 1.1h ['$' for help]\r\n";
constexpr char kParserState[] = "[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]\r\nok\r\n";

class TScriptedController : public machine::TTransport {
public:
    // The answer to a line (ok where none is set); a held line's answer is sent only when the
    // next line comes, before that line's own.
    std::map<std::string, std::string> answers;
    std::map<std::string, bool> held;
    std::vector<std::string> received;

    int Open() override {
        open_ = true;
        return machine::kOk;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    std::string Name() const override { return "scripted"; }

    int Write(const char* data, std::size_t size, int) override {
        for (std::size_t i = 0; i < size; ++i)
            Take(data[i]);
        return machine::kOk;
    }

    int Read(char* buffer, std::size_t max, int, std::size_t& count) override {
        count = 0;
        while (count < max && !out_.empty()) {
            buffer[count++] = out_.front();
            out_.pop_front();
        }
        return machine::kOk;
    }

private:
    void Say(const std::string& text) { out_.insert(out_.end(), text.begin(), text.end()); }

    void Take(char c) {
        if (c == 0x18) { // soft reset
            line_.clear();
            Say(kWelcome);
            return;
        }
        if (c == '?') {
            Say("<Idle|MPos:0.000,0.000,0.000|FS:0,0>\r\n");
            return;
        }
        if (c == '!' || c == '~' || static_cast<unsigned char>(c) == 0x85)
            return;
        if (c != '\n') {
            line_ += c;
            return;
        }
        received.push_back(line_);
        Say(late_);
        late_.clear();
        std::string answer = "ok\r\n";
        if (line_ == "$$")
            answer = "$10=1\r\n$20=0\r\n$22=1\r\n$110=500.000\r\n$111=500.000\r\n"
                     "$112=500.000\r\n$120=10.000\r\n$121=10.000\r\n$122=10.000\r\n"
                     "$130=200.000\r\n$131=200.000\r\n$132=200.000\r\nok\r\n";
        else if (line_ == "$G")
            answer = kParserState;
        else if (auto a = answers.find(line_); a != answers.end())
            answer = a->second;
        if (held[line_])
            late_ += answer;
        else
            Say(answer);
        line_.clear();
    }

    bool open_ = false;
    std::deque<char> out_;
    std::string line_;
    std::string late_;
};

class GrblLateAnswer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(link_.Connect()) << link_.LastError(); }

    // Whether the controller received `line` and, just before it, "$G".
    bool SyncedBefore(const std::string& line) const {
        const std::vector<std::string>& r = controller_.received;
        for (std::size_t i = 1; i < r.size(); ++i)
            if (r[i] == line)
                return r[i - 1] == "$G";
        return false;
    }

    TScriptedController controller_;
    TGrblLink link_{controller_, TLinkTiming{500, 150, 1000, 20}};
};

// A command's answer comes after the link stopped waiting: the next command gets its own.
TEST_F(GrblLateAnswer, ACommandsLateAnswerIsNotTheNextOnes) {
    controller_.answers["G0 X1"] = "error:9\r\n";
    controller_.held["G0 X1"] = true;
    EXPECT_FALSE(link_.Command("G0 X1"));
    EXPECT_EQ(link_.Failure(), TLinkFailure::Silent);
    EXPECT_TRUE(link_.Command("G0 X2")) << link_.LastError();
    EXPECT_TRUE(SyncedBefore("G0 X2"));
    // Once the late answer is read, commands go without the "$G" before them.
    EXPECT_TRUE(link_.Command("G0 X3")) << link_.LastError();
    EXPECT_FALSE(SyncedBefore("G0 X3"));
}

// A stream refused at a line while the one after it was on its way: that line's answer, late,
// is neither the next command's nor the next stream's.
TEST_F(GrblLateAnswer, AFailedStreamsLateAnswersAreNotTheNextCommands) {
    controller_.answers["G1X2F100"] = "error:20\r\n";
    controller_.answers["G1X3"] = "error:9\r\n";
    controller_.held["G1X3"] = true;
    EXPECT_FALSE(link_.Stream({"G21 G90", "G1 X2 F100", "G1 X3"}));
    EXPECT_EQ(link_.Failure(), TLinkFailure::Refused);
    EXPECT_TRUE(link_.Command("$X")) << link_.LastError();
    EXPECT_TRUE(SyncedBefore("$X"));
    controller_.held["G1X3"] = false;
    controller_.answers["G1X3"] = "ok\r\n";
    EXPECT_TRUE(link_.Stream({"G1 X3"})) << link_.LastError();
}

// Nothing owed: a command after a good one, and a stream after a finished one, go as they are.
TEST_F(GrblLateAnswer, NothingOwedSendsNoParserStateQuery) {
    EXPECT_TRUE(link_.Command("G0 X1")) << link_.LastError();
    EXPECT_TRUE(link_.Stream({"G0 X2", "G0 X3"})) << link_.LastError();
    EXPECT_TRUE(link_.Command("G0 X4")) << link_.LastError();
    for (const std::string& line : controller_.received)
        EXPECT_NE(line, "$G");
}

} // namespace
} // namespace grbl
