#pragma once

// Settings files in the ini form: "[Section]" lines followed by "Key=Value" lines.
//
// Section and key names are compared without regard to ASCII case. Everything the program does
// not change (comments, blank lines, other keys, their order and spelling) is written back as it
// was read. Files with CRLF or LF line ends are read; a file is written back with the line ends
// it had (LF for a new file). Text that is not valid UTF-8 is taken as Shift-JIS (files
// written on Windows) and converted. A write replaces the whole file through a temporary file.
//
// Every section keeps an index of its keys, so that reading or writing one key costs the same
// in a file of thousands of keys as in a small one; finding a name builds no text, and a line
// read costs few allocations, since programs read and write files of thousands of keys whole.

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The text of a settings file as TMemIniFile reads it (UTF-8; text that is not valid UTF-8
// converted from Shift-JIS); empty when the file is missing. Raises EInOutError when the file
// exists but cannot be read.
std::string read_ini_text(const std::string& file_name);

// Whether a text read has CRLF line ends, which a file written back keeps.
bool has_crlf_line_ends(std::string_view text);

} // namespace platform

class TMemIniFile {
    struct Section;

public:
    // Reads the file when it exists; a missing file is an empty one. Raises EInOutError when
    // the file exists but cannot be read.
    explicit TMemIniFile(std::string file_name);
    // A copy builds its own indexes over its own lines.
    TMemIniFile(const TMemIniFile& other);
    TMemIniFile& operator=(const TMemIniFile& other);
    TMemIniFile(TMemIniFile&&) = default;
    TMemIniFile& operator=(TMemIniFile&&) = default;
    virtual ~TMemIniFile() = default;

    const std::string& FileName() const { return file_name_; }

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& fallback) const;
    // A value that is not an integer (decimal, or hexadecimal after "$" or "0x") gives fallback.
    int ReadInteger(const std::string& section, const std::string& ident, int fallback) const;
    // A value that is not a number gives fallback.
    double ReadFloat(const std::string& section, const std::string& ident, double fallback) const;
    // Stored as an integer: 0 is false, any other integer true.
    bool ReadBool(const std::string& section, const std::string& ident, bool fallback) const;

    void WriteString(const std::string& section, const std::string& ident,
                     const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    void WriteFloat(const std::string& section, const std::string& ident, double value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;

    // Names of all sections, of the keys of one section, or its "Key=Value" lines, in file
    // order.
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const;
    std::vector<std::string> ReadSectionValues(const std::string& section) const;

    // One section found once, for readers of many of its keys: a key then costs one lookup in
    // the section's index and builds no text. Valid while the file and the section are.
    class SectionKeys {
    public:
        // The value ReadString gives, as a view into the key's line; nothing when the section
        // or the key is missing. Valid until that key is written or removed.
        std::optional<std::string_view> Find(std::string_view ident) const;

    private:
        friend class TMemIniFile;
        explicit SectionKeys(const Section* section) : section_(section) {}
        const Section* section_;
    };
    SectionKeys FindSectionKeys(std::string_view section) const;

    void EraseSection(const std::string& section);
    // Forgets every line read, so that the next write replaces the whole file.
    void Clear();
    void DeleteKey(const std::string& section, const std::string& ident);

    // Writes the whole file. Raises EInOutError when it cannot; the old file is then whole.
    void UpdateFile() const;

protected:
    // Called after every change; the write-through form saves here.
    virtual void Changed() {}

private:
    struct Line {
        std::string text; // the line as read, or as last written
        // Where the name and the value lie in text: neither is kept twice. A line without a
        // name (comments, blank lines) is no key.
        std::size_t key_at = 0;
        std::size_t key_size = 0;
        std::size_t value_at = 0;
        std::size_t value_size = 0;
        std::string_view key() const { return std::string_view(text).substr(key_at, key_size); }
        bool is_key() const { return key_size != 0; }
        std::string_view value() const {
            return std::string_view(text).substr(value_at, value_size);
        }
    };
    // Names compared as SameText compares them: ASCII letters in either case are equal.
    struct NameHash {
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    // The places of one name in file order: the first is the one that reads and writes find.
    // The index's key is a view of the first one's own name in its text (pointed anew when
    // that text is rewritten), so a lookup builds no text.
    template <class Place> struct Places {
        Place first;
        std::vector<Place> later;
    };
    template <class Place>
    using NameIndex = std::unordered_map<std::string_view, Places<Place>, NameHash, NameEqual>;
    // Lists keep every line where it is while others come and go, so the indexes stay valid.
    using Lines = std::list<Line>;
    struct Section {
        std::string name;
        std::string header; // the "[name]" line as read
        Lines lines;
        NameIndex<Lines::iterator> keys;
        // The last key line, after which a new key goes (before trailing blank lines and
        // comments); meaningful only while has_key.
        Lines::iterator last_key;
        bool has_key = false;
    };
    using Sections = std::list<Section>;

    void Parse(const std::string& content);
    Section& AddSection(std::string name, std::string header);
    static void IndexKey(Section& section, Lines::iterator line);
    static void AddLine(Section& section, Line line);
    static void IndexLines(Section& section);
    static void AddKey(Section& section, Line line);
    static void RemoveKey(Section& section, Lines::iterator line);
    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);
    static const Line* FindKey(const Section& section, std::string_view ident);
    static void SetValue(Line& line, std::string_view key, const std::string& value);

    std::string file_name_;
    Lines preamble_; // lines before the first section
    Sections sections_;
    NameIndex<Sections::iterator> section_index_;
    bool crlf_ = false;
};

// The form whose every write goes straight to the file.
// The write-through form: every change replaces the file at once (through a temporary file
// flushed to the disk). A caller that writes several keys together writes them in a batch, so
// the file is replaced once rather than once a key, each waiting for the disk.
class TIniFile : public TMemIniFile {
public:
    using TMemIniFile::TMemIniFile;

    // Runs `writes` (changes of this file) with the replacement held back, then replaces the
    // file once if they changed anything. The changes made before an exception are written all
    // the same, as one by one they would have been, and the exception goes on. Batches may nest;
    // the outermost writes.
    template <class Writes> void Batch(Writes&& writes) {
        ++held_;
        try {
            writes();
        } catch (...) {
            EndBatch();
            throw;
        }
        EndBatch();
    }

protected:
    void Changed() override {
        if (held_ > 0)
            pending_ = true;
        else
            UpdateFile();
    }

private:
    void EndBatch() {
        if (--held_ > 0 || !pending_)
            return;
        pending_ = false;
        UpdateFile();
    }

    int held_ = 0;
    bool pending_ = false;
};
