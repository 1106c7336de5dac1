// The reader of message definition files.

#include "Utils/public_messages.h"

#include "platform/sysutils.h"
#include "platform/text_encoding.h"

namespace mware {

namespace {

// Reads one character at a time and appends an entry at every line end.
class DefinitionReader {
public:
    // The vector is held by reference, so it has to outlive the reader.
    explicit DefinitionReader(std::vector<TPublicMessages::TCadMessage>& entries)
        : entries_(entries) {}

    void read(char c) {
        if (c == '\n') {
            end_line();
            return;
        }
        if (line_.comment)
            return;
        // A quote switches whether commas separate fields and is then appended like other
        // characters, so the marks themselves stay in the field.
        if (c == '"') {
            line_.quoted = !line_.quoted;
        } else if (c == ',' && !line_.quoted) {
            ++line_.field;
            return;
        } else if (c == '\\') {
            line_.escape = true;
            return;
        } else if (c == '#') {
            // With this set, end_line adds no entry, not even from fields read before the mark.
            line_.comment = true;
            return;
        }
        append(c);
    }

private:
    struct Line {
        std::string fields[3]; // number, caption, text
        int field = 0;
        bool quoted = false;
        bool escape = false;
        bool comment = false;
    };

    void append(char c) {
        // A backslash followed by n becomes one line feed. A pair with no meaning here, such as a
        // backslash and q, keeps its backslash in caption and text; in the number field the
        // backslash is dropped.
        if (line_.escape) {
            line_.escape = false;
            if (c == 'n')
                c = '\n';
            else if (c == 'r')
                c = '\r';
            else if (c == 't')
                c = '\t';
            else if (line_.field == 1 || line_.field == 2)
                line_.fields[line_.field] += '\\';
        }
        // Text after a third comma is discarded, since field then exceeds the last index of the
        // array.
        if (line_.field <= 2)
            line_.fields[line_.field] += c;
    }

    void end_line() {
        int number = 0;
        // A first field that is not an integer, or is 0, gives no entry and raises no error.
        if (!line_.comment && TryStrToInt(line_.fields[0], number) && number != 0)
            entries_.emplace_back(number, line_.fields[1], line_.fields[2]);
        // The fresh Line also clears an open quote, so a missing closing quote cannot swallow the
        // commas of the next line.
        line_ = Line();
    }

    std::vector<TPublicMessages::TCadMessage>& entries_;
    Line line_;
};

} // namespace

std::vector<TPublicMessages::TCadMessage> parse_message_definitions(const std::string& contents) {
    const std::string text = platform::text_from_windows(contents);
    std::vector<TPublicMessages::TCadMessage> entries;
    DefinitionReader reader(entries);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read as text: a carriage return before a line feed is part of the line end.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        reader.read(text[i]);
    }
    return entries;
}

} // namespace mware
