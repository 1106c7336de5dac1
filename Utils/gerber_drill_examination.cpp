// The Gerber and drill passes of the file kind detection over the first lines of a file, or
// over one text without line ends.

#include "Utils/gerber_drill_words.h"
#include "Utils/stringutils.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"

namespace cutils {

namespace {

struct PassCount {
    int counted = 0;
    int recognised = 0;

    void add(const std::string& verdict) {
        ++counted;
        if (!verdict.empty())
            ++recognised;
    }
    // A line without words counts as one recognised item.
    void add_empty_line() {
        ++counted;
        ++recognised;
    }
    bool all() const { return recognised == counted; }
    // The share recognised, truncated; a pass that counted nothing recognised everything.
    int percent() const {
        return counted == 0 ? 100 : static_cast<int>(100.0 * recognised / counted);
    }
};

// "  item -> verdict", with an arrow when the item was read under a block or header mark and
// is not in the first line (not the first item).
void log_item(TDetectionLog* log, const std::string& item, const std::string& verdict,
              bool marked) {
    if (log != nullptr)
        log->Write("  " + item + " -> " + verdict + (marked ? " \u2191" : ""));
}

void log_summary(TDetectionLog* log, int source_words, int analyzed_words) {
    if (log == nullptr)
        return;
    log->Write("  ===================");
    log->Write(" num of source words = " + std::to_string(source_words) +
               " ::: num of analyzed words = " + std::to_string(analyzed_words));
}

std::vector<std::string> items_of(const std::string& word) {
    std::vector<std::string> items;
    SplitText(word, "*", items);
    return items;
}

bool starts_with_percent(const std::string& text) {
    return !text.empty() && text[0] == '%';
}

PassCount gerber_pass(const std::vector<TDetectionLine>& lines, TDetectionLog* log) {
    PassCount count;
    bool block_mark = false;
    bool macro_mark = false;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const TDetectionLine& words = lines[line];
        if (words.empty())
            count.add_empty_line();
        for (const std::string& word : words) {
            std::vector<std::string> items = items_of(word);
            if (items.size() == 2 && starts_with_percent(items[0]) && items[1] == "%")
                items.pop_back();
            // A one-line parameter block (%FSLAX24Y24*%) is taken as read.
            if (!items.empty() && starts_with_percent(items[0]) && words.back().back() == '%' &&
                !block_mark)
                block_mark = true;
            for (const std::string& item : items) {
                const std::string verdict = AnalyzeGerberWord(item, block_mark, macro_mark, log);
                log_item(log, item, verdict, block_mark && line > 0);
                count.add(verdict);
            }
        }
    }
    return count;
}

PassCount drill_pass(const std::vector<TDetectionLine>& lines, TDetectionLog* log) {
    PassCount count;
    // Every line of an M48 header, up to its "%" or M95, is header text: writers put their own
    // commands there ("R,H", "/", "ICI,OFF").
    bool in_header_block = false;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const TDetectionLine& words = lines[line];
        bool header_mark = in_header_block;
        bool tool_mark = false;
        if (words.empty())
            count.add_empty_line();
        for (const std::string& word : words) {
            for (const std::string& item : items_of(word)) {
                const std::string verdict = AnalyzeDrillWord(item, header_mark, tool_mark, log);
                log_item(log, item, verdict, header_mark && line > 0);
                count.add(verdict);
                if (item == "M48")
                    in_header_block = true;
                else if (item == "%" || item == "M95")
                    in_header_block = false;
            }
        }
    }
    return count;
}

bool is_unfinished_coordinate_end(char c) {
    return c == 'X' || c == 'Y' || c == 'D' || c == 'I' || c == 'J' || c == 'M';
}

} // namespace

int ExamineGerberOrDrillLines(const std::vector<TDetectionLine>& lines, int& gerber_percent,
                              int& drill_percent, TDetectionLog* log) {
    drill_percent = 0;
    write_detection_log(log, " Gerber Examin -----------------------------------------");
    const PassCount gerber = gerber_pass(lines, log);
    gerber_percent = gerber.percent();
    log_summary(log, gerber.counted, gerber.recognised);
    if (gerber.all())
        return kReadsAsGerber;

    write_detection_log(log, " Drill Examin -----------------------------------------");
    const PassCount drill = drill_pass(lines, log);
    drill_percent = drill.percent();
    log_summary(log, drill.counted, drill.recognised);
    return drill.all() ? kReadsAsDrill : kNeitherGerberNorDrill;
}

int ExamineGerberOrDrillStream(const std::string& text, TDetectionLog* log) {
    std::string body = text;
    // A text cut right after a coordinate letter: the letter and the character before it go.
    if (!body.empty() && is_unfinished_coordinate_end(body.back()))
        body.resize(body.size() >= 2 ? body.size() - 2 : 0);
    const std::vector<std::string> items = items_of(body);
    if (items.size() < 2)
        return kNeitherGerberNorDrill;
    const std::size_t examined = items.size() - 1; // the last item may be unfinished
    const int source_words = static_cast<int>(items.size());

    bool block_mark = false;
    bool macro_mark = false;
    int recognised = 0;
    for (std::size_t i = 0; i < examined; ++i) {
        const std::string verdict = AnalyzeGerberWord(items[i], block_mark, macro_mark, log);
        log_item(log, items[i], verdict, block_mark && i > 0);
        recognised += verdict.empty() ? 0 : 1;
    }
    log_summary(log, source_words, recognised);
    if (recognised == static_cast<int>(examined))
        return kReadsAsGerber;

    // The drill pass starts inside the header when the Gerber pass ended inside a block.
    bool header_mark = block_mark;
    bool tool_mark = false;
    recognised = 0;
    for (std::size_t i = 0; i < examined; ++i) {
        std::string verdict;
        try {
            verdict = AnalyzeDrillWord(items[i], header_mark, tool_mark, log);
        } catch (const Exception& error) {
            platform::user_services().show_message(error.what(), "Error",
                                                   platform::MessageStyle::Error);
        }
        log_item(log, items[i], verdict, header_mark && i > 0);
        recognised += verdict.empty() ? 0 : 1;
    }
    log_summary(log, source_words, recognised);
    return recognised + 1 >= static_cast<int>(examined) ? kReadsAsDrill : kNeitherGerberNorDrill;
}

} // namespace cutils
