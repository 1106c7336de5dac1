/*
 * Holds the lines in one vector and converts them to and from plain text, comma text and
 * name=value form. The setters that parse text clear the list first and then refill it, so they
 * replace rather than append. Streams and files go through the plain text form, and lookups by
 * name scan from the front, so the first match counts.
 */
#include "platform/vcl/strings.h"

#include <cctype>

#include "platform/file_io.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"

namespace {

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would otherwise
// be negative and count as blanks.
bool is_blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// An empty item needs no quotes because two commas in a row already read back as an empty line.
bool needs_quotes(const std::string& item) {
    if (item.empty())
        return false;
    for (char c : item)
        if (is_blank(c) || c == ',' || c == '"')
            return true;
    return false;
}

} // namespace

std::string TrimLeft(const std::string& text) {
    std::size_t b = 0;
    while (b < text.size() && is_blank(text[b]))
        ++b;
    return text.substr(b);
}

std::string Trim(const std::string& text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && is_blank(text[b]))
        ++b;
    while (e > b && is_blank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

void TStrings::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStrings::operator[](int index) const {
    CheckIndex(index);
    return lines_[static_cast<std::size_t>(index)];
}

void TStrings::Put(int index, const std::string& line) {
    CheckIndex(index);
    lines_[static_cast<std::size_t>(index)] = line;
}

int TStrings::Add(const std::string& line) {
    lines_.push_back(line);
    return Count() - 1;
}

// Unlike CheckIndex, this accepts index == Count(), which appends.
void TStrings::Insert(int index, const std::string& line) {
    if (index < 0 || index > Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + index, line);
}

void TStrings::Delete(int index) {
    CheckIndex(index);
    lines_.erase(lines_.begin() + index);
}

void TStrings::Clear() {
    lines_.clear();
}

void TStrings::Assign(const TStrings& source) {
    if (&source != this)
        lines_ = source.lines_;
}

std::string TStrings::Text() const {
    std::string text;
    for (const auto& line : lines_)
        text += line + "\r\n";
    return text;
}

// With "a\r\n\nb" the CR LF pair ends "a", the lone LF ends an empty line, and "b" is left as the
// tail.
void TStrings::SetText(const std::string& text) {
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines_.push_back(text.substr(start, i - start));
        // Skipping the LF of a pair keeps CR LF from producing an extra empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only an unfinished last line is added here; text ending in a line break gets no extra empty
    // line, so the output of Text() reads back with the same count.
    if (start < text.size())
        lines_.push_back(text.substr(start));
}

// The items a b and c"d become "a b","c""d".
std::string TStrings::CommaText() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += ',';
        const std::string& item = lines_[i];
        if (!needs_quotes(item)) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

// The text a b,"c,d", gives four lines: a, b, then c,d from the quoted item, and an empty one
// after the last comma.
void TStrings::SetCommaText(const std::string& text) {
    lines_.clear();
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skip_blanks = [&] {
        while (i < n && is_blank(text[i]))
            ++i;
    };
    skip_blanks();
    while (i < n) {
        std::string item;
        if (text[i] == '"') {
            for (++i; i < n; ++i) {
                if (text[i] == '"') {
                    // A doubled quote stands for one quote inside the item; a single one ends it.
                    // If the closing quote is absent, the item runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i];
            }
        } else {
            while (i < n && text[i] != ',' && !is_blank(text[i]))
                item += text[i++];
        }
        lines_.push_back(item);
        skip_blanks();
        // The comma is optional here, since blanks alone also separate items.
        if (i < n && text[i] == ',') {
            ++i;
            skip_blanks();
            // The loop ends at n, so the empty item after a trailing comma has to be added here.
            if (i == n)
                lines_.emplace_back();
        }
    }
}

std::string TStrings::Names(int index) const {
    const std::string& line = (*this)[index];
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

int TStrings::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        const auto eq = lines_[static_cast<std::size_t>(i)].find('=');
        if (eq != std::string::npos &&
            SameText(lines_[static_cast<std::size_t>(i)].substr(0, eq), name))
            return i;
    }
    return -1;
}

// Compares whole lines, ignoring letter case like the name lookup.
int TStrings::IndexOf(const std::string& line) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(lines_[static_cast<std::size_t>(i)], line))
            return i;
    return -1;
}

// Returns an empty string both for an absent name and for a line with nothing after its first '=';
// later '=' signs belong to the value.
std::string TStrings::Values(const std::string& name) const {
    const int i = IndexOfName(name);
    if (i < 0)
        return {};
    const std::string& line = lines_[static_cast<std::size_t>(i)];
    return line.substr(line.find('=') + 1);
}

void TStrings::SetValues(const std::string& name, const std::string& value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0)
            Delete(i);
    } else if (i >= 0) {
        // The whole line is rewritten, so the name takes the letter case passed in.
        lines_[static_cast<std::size_t>(i)] = name + "=" + value;
    } else {
        Add(name + "=" + value);
    }
}

void TStrings::LoadFromStream(TStream& stream) {
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(0, stream.Remaining())),
                      '\0');
    // Read may deliver fewer bytes than asked for; cutting to its result keeps the padding zeros
    // out of the last line.
    bytes.resize(static_cast<std::size_t>(
        stream.Read(bytes.data(), static_cast<std::int64_t>(bytes.size()))));
    SetText(bytes);
}

void TStrings::SaveToStream(TStream& stream) const {
    const std::string text = Text();
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& path) {
    TFileStream stream(path, fmOpenRead);
    LoadFromStream(stream);
}

void TStrings::SaveToFile(const std::string& path) const {
    try {
        platform::write_file_atomically(path, Text());
    } catch (const Exception& e) {
        // Callers see one exception type for a failed save, with the original message kept.
        throw EFOpenError(e.Message());
    }
}
