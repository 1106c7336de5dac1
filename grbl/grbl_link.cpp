#include "grbl/grbl_link.h"

#include "grbl/grbl_code_texts.h"
#include "grbl/grbl_link_texts.h"
#include "machine/result_codes.h"

#include <chrono>
#include <cstdio>

namespace grbl {

namespace {

long now_ms() {
    using namespace std::chrono;
    return static_cast<long>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The slice in which the link reads while it waits.
constexpr int kReadSliceMs = 20;

std::string axis_words(const TAxes& p) {
    char text[96];
    std::snprintf(text, sizeof text, "X%.3f Y%.3f Z%.3f", p.X, p.Y, p.Z);
    return text;
}

} // namespace

bool TGrblLink::Fail(TLinkFailure failure, const std::string& message) {
    failure_ = failure;
    error_ = message;
    return false;
}

bool TGrblLink::Send(std::string_view bytes) {
    if (!transport_.IsOpen() ||
        transport_.Write(bytes.data(), bytes.size(), timing_.Answer) != machine::kOk)
        return Fail(TLinkFailure::Lost, LinkText(TLinkText::Lost, {transport_.Name()}));
    return true;
}

bool TGrblLink::Realtime(TRealtime byte) {
    failure_ = TLinkFailure::None;
    const char c = static_cast<char>(byte);
    return Send(std::string_view(&c, 1));
}

bool TGrblLink::ReadLines(int timeout_ms) {
    char buffer[512];
    std::size_t count = 0;
    if (!transport_.IsOpen() ||
        transport_.Read(buffer, sizeof buffer, timeout_ms, count) != machine::kOk)
        return Fail(TLinkFailure::Lost, LinkText(TLinkText::Lost, {transport_.Name()}));
    pending_.append(buffer, count);
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        Handle(ClassifyLine(line));
    }
    return true;
}

void TGrblLink::Handle(const TLine& line) {
    switch (line.Kind) {
    case TLineKind::Status:
        if (const auto report = ParseStatusReport(line.Text, status_.WorkOffset)) {
            status_ = *report;
            ++polls_answered_;
        } else {
            ++garbled_;
        }
        break;
    case TLineKind::Ok:
    case TLineKind::Error:
        if (!(streaming_ && streamer_.Take(line)))
            answer_ = line;
        break;
    case TLineKind::Alarm:
        alarm_ = line.Code;
        if (streaming_)
            streamer_.Take(line);
        answer_ = line;
        break;
    case TLineKind::Probe:
        probe_ = line;
        break;
    case TLineKind::ParserState:
        // Every answer before it was owed to lines sent before Resync's "$G".
        answer_.reset();
        parser_state_seen_ = true;
        break;
    case TLineKind::Welcome:
        welcomed_ = true;
        version_ = line.Text;
        break;
    case TLineKind::Setting:
        settings_.Take(line);
        break;
    case TLineKind::Message:
        messages_.push_back(line.Text);
        break;
    case TLineKind::Unknown:
        ++garbled_;
        break;
    default:
        break;
    }
}

bool TGrblLink::WaitFor(const std::function<bool()>& done, int timeout_ms) {
    const long deadline = now_ms() + timeout_ms;
    const int garbled_before = garbled_;
    while (!done()) {
        const long left = deadline - now_ms();
        if (left <= 0)
            return Fail(garbled_ > garbled_before ? TLinkFailure::Garbled : TLinkFailure::Silent,
                        LinkText(garbled_ > garbled_before ? TLinkText::Garbled : TLinkText::Silent,
                                 {transport_.Name()}));
        if (!ReadLines(static_cast<int>(std::min<long>(left, kReadSliceMs))))
            return false;
    }
    return true;
}

bool TGrblLink::Connect() {
    failure_ = TLinkFailure::None;
    if (!transport_.IsOpen()) {
        const int opened = transport_.Open();
        if (opened != machine::kOk)
            return Fail(TLinkFailure::Lost, LinkText(TLinkText::CannotOpen,
                                                     {transport_.Name(), transport_.ErrorText()}));
    }
    if (streaming_)
        EndStream(TStreamStep::Failed);
    streamer_.Abandon();
    pending_.clear();
    welcomed_ = false;
    version_.clear();
    alarm_.reset();
    if (!Realtime(kSoftReset))
        return false;
    if (!WaitFor([this] { return welcomed_; }, timing_.Welcome))
        return failure_ == TLinkFailure::Lost
                   ? false
                   : Fail(TLinkFailure::NoWelcome,
                          LinkText(TLinkText::NoWelcome, {transport_.Name()}));
    settings_ = {};
    if (!Command("$$"))
        return false;
    if (!settings_.Complete())
        return Fail(TLinkFailure::Garbled,
                    LinkText(TLinkText::IncompleteSettings, {transport_.Name()}));
    return Poll();
}

bool TGrblLink::Poll() {
    failure_ = TLinkFailure::None;
    const int wanted = polls_answered_ + 1;
    if (!Realtime(kStatusQuery))
        return false;
    ++polls_sent_;
    return WaitFor([this, wanted] { return polls_answered_ >= wanted; }, timing_.Answer);
}

bool TGrblLink::Resync() {
    answers_owed_ = false;
    answer_.reset();
    parser_state_seen_ = false;
    if (!Send("$G\n"))
        return false;
    if (!WaitFor([this] { return parser_state_seen_ && answer_.has_value(); }, timing_.Answer)) {
        answers_owed_ = true;
        return false;
    }
    return true;
}

bool TGrblLink::Command(const std::string& line, int timeout_ms) {
    failure_ = TLinkFailure::None;
    if (streaming_)
        return Fail(TLinkFailure::Refused, LinkText(TLinkText::Busy));
    if (answers_owed_ && !Resync())
        return false;
    answer_.reset();
    alarm_.reset();
    if (!Send(line + "\n"))
        return false;
    if (!WaitFor([this] { return answer_.has_value(); },
                 timeout_ms > 0 ? timeout_ms : timing_.Answer)) {
        answers_owed_ = true; // its answer may still come
        return false;
    }
    if (answer_->Kind == TLineKind::Error)
        return Fail(TLinkFailure::Refused,
                    LinkText(TLinkText::Refused, {line, ErrorText(answer_->Code)}));
    if (answer_->Kind == TLineKind::Alarm)
        return Fail(TLinkFailure::Alarm, LinkText(TLinkText::Alarmed, {AlarmText(answer_->Code)}));
    return true;
}

bool TGrblLink::Jog(const TAxes& distance, double feed) {
    char speed[32];
    std::snprintf(speed, sizeof speed, " F%.0f", feed);
    return Command("$J=G91 G21 " + axis_words(distance) + speed);
}

bool TGrblLink::Probe(const TAxes& target, double feed, TAxes& touched) {
    char speed[32];
    std::snprintf(speed, sizeof speed, " F%.0f", feed);
    probe_.reset();
    if (!Command("G38.2 " + axis_words(target) + speed, timing_.Homing))
        return false;
    if (!probe_ || !probe_->ProbeTouched)
        return Fail(TLinkFailure::Refused, LinkText(TLinkText::NoTouch));
    touched = probe_->Position;
    return true;
}

bool TGrblLink::Reset() {
    failure_ = TLinkFailure::None;
    if (streaming_)
        EndStream(TStreamStep::Failed); // the controller forgets the lines it holds
    streamer_.Abandon();
    welcomed_ = false;
    if (!Realtime(kSoftReset))
        return false;
    return WaitFor([this] { return welcomed_; }, timing_.Welcome);
}

bool TGrblLink::Prepare(const std::vector<std::string>& program, std::vector<TProgramLine>& lines) {
    TProgramLine flawed;
    switch (PrepareProgram(program, lines, flawed)) {
    case TProgramFlaw::None:
        return true;
    case TProgramFlaw::TooLong:
        return Fail(TLinkFailure::TooLong,
                    LinkText(TLinkText::TooLong, {std::to_string(flawed.Number)}));
    case TProgramFlaw::RealTimeByte:
        return Fail(TLinkFailure::Unsendable,
                    LinkText(TLinkText::RealTimeByte, {std::to_string(flawed.Number)}));
    }
    return true;
}

bool TGrblLink::StartStream(const std::vector<std::string>& program) {
    failure_ = TLinkFailure::None;
    if (streaming_)
        return Fail(TLinkFailure::Refused, LinkText(TLinkText::Busy));
    std::vector<TProgramLine> lines;
    if (!Prepare(program, lines))
        return false;
    if (answers_owed_ && !Resync())
        return false;
    streamer_.Start(std::move(lines));
    streaming_ = true;
    stream_result_ = TStreamStep::Streaming;
    finish_poll_ = 0;
    poll_sent_ms_ = 0;
    return true;
}

bool TGrblLink::AppendStream(const std::vector<std::string>& lines) {
    if (!streaming_)
        return StartStream(lines);
    failure_ = TLinkFailure::None;
    std::vector<TProgramLine> prepared;
    if (!Prepare(lines, prepared))
        return false;
    for (TProgramLine& line : prepared)
        line.Number += streamer_.Total();
    streamer_.Append(std::move(prepared));
    // The stream ends only when a status asked after these lines says Idle.
    finish_poll_ = 0;
    return true;
}

void TGrblLink::EndStream(TStreamStep result) {
    streaming_ = false;
    stream_result_ = result;
    // Lines sent before a refusal, an alarm or a stop may still be answered (bytes on their way
    // when the controller emptied its buffer are read after it).
    if (result == TStreamStep::Failed)
        answers_owed_ = true;
}

bool TGrblLink::StreamFailed() {
    EndStream(TStreamStep::Failed);
    if (failure_ == TLinkFailure::Lost || failure_ == TLinkFailure::Silent)
        return false;
    const TStreamFailure& f = streamer_.Failure();
    // The lines the controller still holds would run on after the refused one: hold them.
    if (!f.Alarm)
        Send(std::string(1, kFeedHold));
    // An alarm while no line was waiting came from the moves the controller already held.
    if (f.Alarm && f.LineNumber == 0)
        return Fail(TLinkFailure::Alarm, LinkText(TLinkText::Alarmed, {AlarmText(f.Code)}));
    const std::string number = std::to_string(f.LineNumber);
    return f.Alarm ? Fail(TLinkFailure::Alarm,
                          LinkText(TLinkText::StreamAlarm, {number, f.LineText, AlarmText(f.Code)}))
                   : Fail(TLinkFailure::Refused, LinkText(TLinkText::StreamRefused,
                                                          {number, f.LineText, ErrorText(f.Code)}));
}

TStreamStep TGrblLink::Step(int wait_ms) {
    if (!streaming_)
        return stream_result_;
    if (!streamer_.Pump())
        return StreamFailed(), TStreamStep::Failed;
    const long now = now_ms();
    const bool waiting = polls_answered_ < polls_sent_;
    if (waiting && now - poll_sent_ms_ > timing_.Answer) {
        Fail(TLinkFailure::Silent, LinkText(TLinkText::Silent, {transport_.Name()}));
        return StreamFailed(), TStreamStep::Failed;
    }
    if (!waiting && now - poll_sent_ms_ >= timing_.PollInterval) {
        if (!Realtime(kStatusQuery))
            return StreamFailed(), TStreamStep::Failed;
        ++polls_sent_;
        poll_sent_ms_ = now;
    }
    // Every answer frees room in the controller's buffer: it is filled again at once.
    const long deadline = now + wait_ms;
    do {
        if (!ReadLines(kReadSliceMs) || !streamer_.Pump())
            return StreamFailed(), TStreamStep::Failed;
    } while (now_ms() < deadline && streamer_.State() == TStreamState::Streaming);
    if (streamer_.State() == TStreamState::Failed)
        return StreamFailed(), TStreamStep::Failed;
    if (streamer_.State() != TStreamState::Done)
        return TStreamStep::Streaming;
    // Every line is taken; the program ends when a report asked for after that says Idle.
    if (finish_poll_ == 0)
        finish_poll_ = polls_sent_ + 1;
    if (polls_answered_ >= finish_poll_ && status_.State == TState::Idle) {
        EndStream(TStreamStep::Done);
        return TStreamStep::Done;
    }
    return TStreamStep::Streaming;
}

TStreamProgress TGrblLink::Progress() const {
    return {streamer_.Acknowledged(), streamer_.Total(), streamer_.BytesInFlight(), status_.State};
}

bool TGrblLink::Stream(const std::vector<std::string>& program,
                       const std::function<bool(const TStreamProgress&)>& progress) {
    if (!StartStream(program))
        return false;
    for (;;) {
        const TStreamStep step = Step(timing_.PollInterval);
        if (step == TStreamStep::Failed)
            return false;
        if (progress && !progress(Progress())) {
            EndStream(TStreamStep::Failed);
            Send(std::string(1, kFeedHold));
            return Fail(TLinkFailure::Refused,
                        LinkText(TLinkText::Cancelled, {std::to_string(streamer_.Acknowledged()),
                                                        std::to_string(streamer_.Total())}));
        }
        if (step == TStreamStep::Done)
            return true;
    }
}

} // namespace grbl
