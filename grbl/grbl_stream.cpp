#include "grbl/grbl_stream.h"

#include <iterator>

#include <cctype>

namespace grbl {

namespace {

// GRBL's line buffer: a longer line is refused with error:11.
constexpr std::size_t kLineBufferSize = 80;

// Whether a line holds a byte that GRBL takes out of the stream and acts on at once.
bool HoldsRealTimeByte(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '?' || c == '!' || c == '~' || byte < 0x20 || byte >= 0x7F)
            return true;
    }
    return false;
}

} // namespace

std::string CleanLine(std::string_view line) {
    std::string text;
    bool in_comment = false;
    for (char c : line) {
        if (in_comment) {
            in_comment = c != ')';
            continue;
        }
        if (c == '(')
            in_comment = true;
        else if (c == ';')
            break;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            text += c;
    }
    return text;
}

TProgramFlaw PrepareProgram(const std::vector<std::string>& program,
                            std::vector<TProgramLine>& lines, TProgramLine& flawed) {
    lines.clear();
    for (std::size_t i = 0; i < program.size(); ++i) {
        std::string text = CleanLine(program[i]);
        if (text.empty() || text == "%")
            continue;
        const TProgramFlaw flaw = text.size() + 1 > kLineBufferSize ? TProgramFlaw::TooLong
                                  : HoldsRealTimeByte(text)         ? TProgramFlaw::RealTimeByte
                                                                    : TProgramFlaw::None;
        if (flaw != TProgramFlaw::None) {
            flawed = {i + 1, program[i]};
            lines.clear();
            return flaw;
        }
        lines.push_back({i + 1, std::move(text)});
    }
    return TProgramFlaw::None;
}

void TStreamer::Start(std::vector<TProgramLine> lines) {
    lines_ = std::move(lines);
    in_flight_.clear();
    in_flight_bytes_ = 0;
    next_ = 0;
    acknowledged_ = 0;
    failure_ = {};
    channel_failed_ = false;
    state_ = lines_.empty() ? TStreamState::Done : TStreamState::Streaming;
}

void TStreamer::Append(std::vector<TProgramLine> lines) {
    if (state_ == TStreamState::Failed || lines.empty())
        return;
    lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()),
                  std::make_move_iterator(lines.end()));
    state_ = TStreamState::Streaming;
}

bool TStreamer::Pump() {
    while (state_ == TStreamState::Streaming && next_ < lines_.size()) {
        const std::string& text = lines_[next_].Text;
        const std::size_t bytes = text.size() + 1;
        if (in_flight_bytes_ + bytes > buffer_size_)
            break;
        if (!channel_.Send(text + "\n")) {
            channel_failed_ = true;
            Fail(false, 0);
            return false;
        }
        in_flight_.push_back(next_++);
        in_flight_bytes_ += bytes;
    }
    return true;
}

bool TStreamer::Take(const TLine& line) {
    if (line.Kind == TLineKind::Alarm) {
        // Every line acknowledged is not yet every line carried out: an alarm while the last
        // moves run (a limit switch met) ends the program as one while lines are waiting.
        if (state_ == TStreamState::Streaming || state_ == TStreamState::Done)
            Fail(true, line.Code);
        // An alarm empties the controller's buffer: no acknowledgement follows.
        in_flight_.clear();
        in_flight_bytes_ = 0;
        return true;
    }
    if (line.Kind != TLineKind::Ok && line.Kind != TLineKind::Error)
        return false;
    if (in_flight_.empty())
        return false; // not an answer to a line of the program (a command of the link's)
    if (line.Kind == TLineKind::Error && state_ == TStreamState::Streaming)
        Fail(false, line.Code);
    in_flight_bytes_ -= lines_[in_flight_.front()].Text.size() + 1;
    in_flight_.pop_front();
    ++acknowledged_;
    if (state_ == TStreamState::Streaming && acknowledged_ == lines_.size())
        state_ = TStreamState::Done;
    return true;
}

void TStreamer::Fail(bool alarm, int code) {
    failure_ = {};
    failure_.Alarm = alarm;
    failure_.Code = code;
    if (!in_flight_.empty()) {
        const TProgramLine& line = lines_[in_flight_.front()];
        failure_.LineNumber = line.Number;
        failure_.LineText = line.Text;
    }
    state_ = TStreamState::Failed;
}

bool TStreamer::SendRealtime(TRealtime byte) {
    const char c = static_cast<char>(byte);
    return channel_.Send(std::string_view(&c, 1));
}

void TStreamer::Abandon() {
    in_flight_.clear();
    in_flight_bytes_ = 0;
    if (state_ == TStreamState::Streaming)
        state_ = TStreamState::Failed;
}

} // namespace grbl
