// The content reader of the file kind detection and the order of its examinations.

#include "Utils/file_content_kind.h"

#include <utility>

namespace cutils {

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr int kMaxCompletedLines = 10;   // reading stops after the 11th line
constexpr int kMaxWordCharacters = 1000; // in one line

class ContentReader {
public:
    bool full() const {
        return completed_ > kMaxCompletedLines || word_characters_ > kMaxWordCharacters;
    }

    void take(char c) {
        content_.read += c;
        if (c != kCR && c != kLF)
            content_.joined += c;
        if (at_line_start_) {
            if (c == kLF) // the LF of a CR LF pair, or an empty LF-only line
                return;
            percent_line_ = c == '%';
            at_line_start_ = false;
        }
        if (c == kCR || c == kLF)
            end_line();
        else if (c == ' ' || (c == ',' && !percent_line_))
            end_word();
        else {
            word_ += c;
            ++word_characters_;
        }
    }

    TDetectionContent finish() {
        end_word();
        if (!line_.empty())
            content_.lines.push_back(std::move(line_));
        return std::move(content_);
    }

private:
    void end_word() {
        if (!word_.empty())
            line_.push_back(std::move(word_));
        word_.clear();
    }
    void end_line() {
        end_word();
        content_.lines.push_back(std::move(line_));
        line_.clear();
        at_line_start_ = true;
        word_characters_ = 0;
        ++completed_;
    }

    TDetectionContent content_;
    TDetectionLine line_;
    std::string word_;
    bool at_line_start_ = true;
    bool percent_line_ = false;
    int word_characters_ = 0;
    int completed_ = 0;
};

TFileKind kind_of(int examination) {
    if (examination == kReadsAsGerber)
        return kFileKindGerber;
    if (examination == kReadsAsDrill)
        return kFileKindDrill;
    return kFileKindUnknown;
}

} // namespace

TDetectionContent ReadDetectionContent(std::istream& in) {
    ContentReader reader;
    char buffer[4096];
    while (!reader.full() && in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        for (std::streamsize i = 0; i < got && !reader.full(); ++i)
            reader.take(buffer[i]);
    }
    return reader.finish();
}

TFileKind ExamineContent(const std::vector<TDetectionLine>& lines, const std::string& joined,
                         TDetectionLog* log) {
    if (lines.empty())
        return kFileKindUnknown;
    if (lines.size() == 1) {
        // A file without line ends: its first word is the whole stream up to the first blank.
        if (lines[0].empty())
            return kFileKindUnknown;
        write_detection_log(
            log, "No CRLF Gerber or Drill Examin =======================================");
        return kind_of(ExamineGerberOrDrillStream(lines[0][0], log));
    }

    write_detection_log(log,
                        "Normal Gerber or Drill Examin =======================================");
    int gerber_percent = 0;
    int drill_percent = 0;
    const TFileKind by_lines =
        kind_of(ExamineGerberOrDrillLines(lines, gerber_percent, drill_percent, log));
    if (by_lines != kFileKindUnknown)
        return by_lines;

    if (gerber_percent > 80) {
        // Mostly Gerber: perhaps a file whose blocks run across line ends.
        write_detection_log(
            log, "No CRLF Gerber or Drill Examin =======================================");
        const TFileKind by_stream = kind_of(ExamineGerberOrDrillStream(joined, log));
        if (by_stream != kFileKindUnknown)
            return by_stream;
    }

    write_detection_log(log,
                        "Normal DXF Examin ===================================================");
    if (ExamineDxf(lines, log))
        return kFileKindDxf;

    write_detection_log(log,
                        "Normal Ascii file Examin ===============================================");
    return HasNoBinaryCharacters(lines, log) ? kFileKindText : kFileKindBinary;
}

bool HasNoBinaryCharacters(const std::vector<TDetectionLine>& lines, TDetectionLog* log) {
    auto is_text = [](unsigned char c) {
        return c == 9 || c == 10 || c == 13 || c == 14 || c == 15 || c == 26 ||
               (c >= 32 && c <= 126);
    };
    for (const TDetectionLine& line : lines)
        for (const std::string& word : line)
            for (char c : word)
                if (!is_text(static_cast<unsigned char>(c))) {
                    write_detection_log(log, "  binary character found!!");
                    return false;
                }
    write_detection_log(log, "  binary character not found!!");
    return true;
}

} // namespace cutils
