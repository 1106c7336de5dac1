#pragma once

// The link to a GRBL 1.1 controller over one of the machine's transports (a serial port at
// 115200 baud 8N1, or the simulated controller's pseudo-terminal): connection (soft reset,
// the welcome, the settings of "$$"), status polling, streaming a G-code program by character
// counting with its progress, feed hold, resume and reset, jogging and its cancel, unlock
// ("$X"), homing ("$H") and probing ("G38.2"). Every operation returns false with a message
// (LastError, in the user's language) when the controller refuses, the link is lost or the
// controller falls silent: never success.

#include "grbl/grbl_settings.h"
#include "grbl/grbl_status.h"
#include "grbl/grbl_stream.h"
#include "machine/transport.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace grbl {

enum class TLinkFailure {
    None,
    Lost,       // the transport failed or the port closed
    Silent,     // no answer in time
    NoWelcome,  // something answered, but no GRBL controller
    Refused,    // error:N
    Alarm,      // ALARM:N
    Garbled,    // an answer that cannot be read where one was expected
    TooLong,    // a program line longer than the controller takes
    Unsendable, // a program line holding a byte the controller acts on at once
};

// How the link's waits are timed, in milliseconds.
struct TLinkTiming {
    int Welcome = 3000;     // after the soft reset
    int Answer = 2000;      // for ok/error, a status report, the settings
    int Homing = 60000;     // for "$H" and a probe's move
    int PollInterval = 200; // status reports while streaming (5 a second)
};

// A stream's progress: lines acknowledged of the total, and the controller's buffer.
struct TStreamProgress {
    std::size_t Acknowledged = 0;
    std::size_t Total = 0;
    std::size_t BytesInFlight = 0;
    TState State = TState::Idle;
};

enum class TStreamStep { Streaming, Done, Failed };

class TGrblLink : private TByteChannel {
public:
    explicit TGrblLink(machine::TTransport& transport, TLinkTiming timing = {})
        : transport_(transport), timing_(timing), streamer_(*this) {}

    // Opens the transport when it is closed, resets the controller, waits for its welcome and
    // reads its settings.
    bool Connect();
    // Asks for a status report and waits for it.
    bool Poll();
    // Sends one line and waits for its ok; error:N is a failure with its text.
    bool Command(const std::string& line, int timeout_ms = 0);
    bool Unlock() { return Command("$X"); }
    bool Home() { return Command("$H", timing_.Homing); }
    // A jog by the distance (mm) at the feed (mm/min), relative to where the head is.
    bool Jog(const TAxes& distance, double feed);
    // Probes down (or along) to the target (work mm) at the feed; the touch in touched.
    bool Probe(const TAxes& target, double feed, TAxes& touched);

    // The real-time commands.
    bool FeedHold() { return Realtime(kFeedHold); }
    bool Resume() { return Realtime(kCycleStart); }
    bool JogCancel() { return Realtime(kJogCancel); }
    // A soft reset: the controller stops at once and forgets its buffers; a stream ends.
    bool Reset();

    // Starts streaming a program (its lines as in the file); nothing waits.
    bool StartStream(const std::vector<std::string>& program);
    // More lines at the end of the stream (a stream started when none runs), numbered on from
    // the lines before; refused whole, like a program, when one cannot be sent.
    bool AppendStream(const std::vector<std::string>& lines);
    // Sends what fits, reads the answers and polls the status for up to wait_ms. Done when
    // every line is acknowledged and the controller has come to rest.
    TStreamStep Step(int wait_ms);
    TStreamProgress Progress() const;
    // Streams the program to its end; progress is called after every step and stops the
    // stream (with a feed hold) when it answers false.
    bool Stream(const std::vector<std::string>& program,
                const std::function<bool(const TStreamProgress&)>& progress = {});

    const TStatusReport& Status() const { return status_; }
    const TGrblSettings& Settings() const { return settings_; }
    const std::string& Version() const { return version_; }
    const TStreamer& Streamer() const { return streamer_; }
    TLinkFailure Failure() const { return failure_; }
    const std::string& LastError() const { return error_; }
    // The code of the last alarm the controller raised since the last command or connection
    // (ALARM:5 is a probe that touched nothing).
    std::optional<int> LastAlarm() const { return alarm_; }
    // The messages ([MSG:...]) the controller sent since connecting.
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    bool Send(std::string_view bytes) override;
    bool Realtime(TRealtime byte);
    // Reads what comes within timeout_ms and handles each whole line; false when lost.
    bool ReadLines(int timeout_ms);
    void Handle(const TLine& line);
    // Waits until done() holds, the link fails or timeout_ms pass (Silent).
    bool WaitFor(const std::function<bool()>& done, int timeout_ms);
    bool Fail(TLinkFailure failure, const std::string& message);
    bool StreamFailed();
    // Answers the controller may still owe (a stream that ended with lines sent, a command
    // whose answer never came) would be taken for the next command's: "$G" is sent first, which
    // GRBL answers in every state, and every answer before its parser state is dropped.
    bool Resync();
    // The lines ready to send, or the failure of the first that cannot be sent.
    bool Prepare(const std::vector<std::string>& program, std::vector<TProgramLine>& lines);
    void EndStream(TStreamStep result);

    machine::TTransport& transport_;
    TLinkTiming timing_;
    TStreamer streamer_;
    std::string pending_;
    TStatusReport status_;
    TGrblSettings settings_;
    std::string version_;
    bool welcomed_ = false;
    std::optional<TLine> answer_; // the answer to Command's line
    bool answers_owed_ = false;   // the controller may still answer lines sent before (Resync)
    bool parser_state_seen_ = false; // Resync's "$G" answered its parser state
    std::optional<TLine> probe_;
    std::optional<int> alarm_;
    std::vector<std::string> messages_;
    TLinkFailure failure_ = TLinkFailure::None;
    std::string error_;
    int garbled_ = 0; // lines that could not be read
    bool streaming_ = false;
    // How the last stream ended (Done before the first).
    TStreamStep stream_result_ = TStreamStep::Done;
    // Status polls sent and answered (answers come in order), and the first poll whose
    // answer may end a stream.
    int polls_sent_ = 0;
    int polls_answered_ = 0;
    int finish_poll_ = 0;
    long poll_sent_ms_ = 0;
};

} // namespace grbl
