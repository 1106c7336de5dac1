#pragma once

// The message table: the texts of the main program's message boxes, reports and status lines,
// addressed by message number and read at start-up from the definition file of the user's
// language in the install folder ("mw_messages_j.def" for Japanese, "mw_messages_e.def" for
// every other language).
//
// Definition file: one entry per line, "number,caption,text". A comma inside double quotes does
// not separate fields and the quotes stay part of the field. A backslash escapes the next
// character: \n, \r and \t give a line feed, a carriage return and a tab; any other escaped
// character keeps its backslash in the caption and the text. A "#" anywhere makes the line a
// comment. A line whose number does not convert, or is 0, is dropped, as is text after the last
// line feed. Entry 99997 introduces the report of a number without an entry.

#include <string>
#include <vector>

namespace mware {

class TPublicMessages {
public:
    struct TCadMessage {
        TCadMessage(int number, std::string caption, std::string text)
            : number(number), caption(std::move(caption)), text(std::move(text)) {}
        int number;
        std::string caption;
        std::string text;
    };

    // Where SetStatusText writes: the main window's status bar, by panel index.
    class StatusBar {
    public:
        virtual ~StatusBar() = default;
        virtual void SetPanelText(int panel, const std::string& text) = 0;
    };

    static constexpr int kFallbackNumber = 99997;
    static constexpr const char* kJapaneseFile = "mw_messages_j.def";
    static constexpr const char* kEnglishFile = "mw_messages_e.def";

    // Loads the definition file of the user's language from folder.
    bool LoadForLanguage(const std::string& folder);

    // Remembers path in file_name. A file that cannot be read is reported in a box ("<path>
    // Cannot load message definition file.") and gives false with the old entries kept;
    // otherwise the entries are replaced by the file's.
    bool LoadDefinitionFile(const std::string& path);

    // Shows the entry's text and caption with the caller's buttons and returns the answer. A
    // number without an entry shows the fallback text with an OK button only and returns 0.
    int ShowMessage(int number, unsigned style) const;

    // The entry's text; for a number without an entry the text of the fallback entry followed
    // by the number ("" when the table has no fallback entry).
    std::string GetMessage(int number) const;

    // Writes text into the third panel of the status bar, when one is set.
    void SetStatusText(const std::string& text) const;

    std::vector<TCadMessage> messages;
    std::string file_name;
    StatusBar* status_bar = nullptr; // not owned; set once the main window has loaded the table

private:
    // The first entry with the number, or null; fallback is built from the last fallback entry
    // passed on the way.
    const TCadMessage* Find(int number, std::string& fallback) const;
};

// The one table of a run, published by the start-up sequence once it is loaded; null before.
TPublicMessages* public_messages();
void publish_messages(TPublicMessages* table);

// The text of the entry of the published table, or `fallback` before a table is published or
// when it has no such entry: for library code whose messages must read well in tests and tools
// that load no table.
std::string PublishedMessageOr(int number, const std::string& fallback);

// Parses the contents of a definition file into entries, in file order.
std::vector<TPublicMessages::TCadMessage> parse_message_definitions(const std::string& contents);

} // namespace mware
