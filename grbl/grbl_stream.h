#pragma once

// The character-counting streamer of GRBL: the controller acknowledges every line it takes
// from its receive buffer with "ok" or "error:N", in order, so the sender knows how many bytes
// of that buffer its unacknowledged lines hold. It sends every next line that fits
// (unacknowledged lines with their newlines <= the buffer's 128 bytes) instead of one line
// and a wait, keeping the controller's planner fed. An error or an alarm stops the stream
// and names the line. Real-time bytes go out of band: they never enter the buffer.
// Pure logic over a byte channel, so it is tested without a port.

#include "grbl/grbl_messages.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace grbl {

// Where the streamer's bytes go (the link's transport, or a test's record).
class TByteChannel {
public:
    virtual ~TByteChannel() = default;
    // Sends all bytes; false when the link cannot take them.
    virtual bool Send(std::string_view bytes) = 0;
};

// The real-time commands, acted on by the controller the moment they arrive.
enum TRealtime : char {
    kStatusQuery = '?',
    kFeedHold = '!',
    kCycleStart = '~',
    kSoftReset = 0x18,
    kJogCancel = static_cast<char>(0x85),
};

// The size of GRBL's serial receive buffer.
inline constexpr std::size_t kReceiveBufferSize = 128;

// One line of a G-code program as it is sent: its number in the program (from 1) and its
// text without comments, spaces or end.
struct TProgramLine {
    std::size_t Number = 0;
    std::string Text;
};

// What keeps a program from being sent.
enum class TProgramFlaw {
    None,
    // A line longer, with its newline, than the controller's line buffer of 80 bytes.
    TooLong,
    // A byte the controller acts on at once wherever it stands in the stream ('?', '!', '~', a
    // control character, a byte above 0x7F): inside a line it would hold, resume or reset the
    // machine instead of reaching the line.
    RealTimeByte,
};

// The program's lines worth sending (comments, blanks and '%' lines left out), or the flaw of
// the first line that cannot be sent, that line in `flawed` and nothing to send.
TProgramFlaw PrepareProgram(const std::vector<std::string>& program,
                            std::vector<TProgramLine>& lines, TProgramLine& flawed);

// The line of a program as sent: comments ("(...)", "; ...") and white space taken off.
std::string CleanLine(std::string_view line);

enum class TStreamState { Idle, Streaming, Done, Failed };

struct TStreamFailure {
    std::size_t LineNumber = 0; // in the program, from 1; 0 when no line was waiting
    std::string LineText;
    bool Alarm = false; // else an error
    int Code = 0;
};

class TStreamer {
public:
    explicit TStreamer(TByteChannel& channel, std::size_t buffer_size = kReceiveBufferSize)
        : channel_(channel), buffer_size_(buffer_size) {}

    // Starts streaming the lines (PrepareProgram's); nothing is sent before Pump.
    void Start(std::vector<TProgramLine> lines);
    // More lines at the stream's end (a stream whose every line was acknowledged goes on); a
    // failed stream takes none.
    void Append(std::vector<TProgramLine> lines);
    // Sends every next line that fits in the controller's buffer; false when the channel
    // failed (the stream then fails too).
    bool Pump();
    // An answer line of the controller: ok and error acknowledge the oldest line sent, an
    // alarm stops the stream; others are not the streamer's. Returns whether it was taken.
    bool Take(const TLine& line);
    // A real-time byte, out of band.
    bool SendRealtime(TRealtime byte);
    // Forgets every line in flight and stops (after a soft reset, which empties the buffer).
    void Abandon();

    TStreamState State() const { return state_; }
    std::size_t Total() const { return lines_.size(); }
    std::size_t Acknowledged() const { return acknowledged_; }
    std::size_t Sent() const { return next_; }
    // Bytes of the controller's buffer held by unacknowledged lines.
    std::size_t BytesInFlight() const { return in_flight_bytes_; }
    std::size_t LinesInFlight() const { return in_flight_.size(); }
    std::size_t BufferSize() const { return buffer_size_; }
    const TStreamFailure& Failure() const { return failure_; }
    bool ChannelFailed() const { return channel_failed_; }

private:
    void Fail(bool alarm, int code);

    TByteChannel& channel_;
    std::size_t buffer_size_;
    std::vector<TProgramLine> lines_;
    std::deque<std::size_t> in_flight_; // indexes into lines_, oldest first
    std::size_t in_flight_bytes_ = 0;
    std::size_t next_ = 0;
    std::size_t acknowledged_ = 0;
    TStreamState state_ = TStreamState::Idle;
    TStreamFailure failure_;
    bool channel_failed_ = false;
};

} // namespace grbl
