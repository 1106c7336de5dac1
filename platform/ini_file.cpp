#include "platform/ini_file.h"

#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// The text without blanks, tabs and carriage returns at either end; a view into text. A carriage
// return there is no part of the value: written back at a line's end, it would be read as part of
// the line end, and the value would change on its way through a file.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t first = 0, end = text.size();
    while (first < end && blank(text[first]))
        ++first;
    while (end > first && blank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

bool is_comment(std::string_view line) {
    return line.empty() || line[0] == ';' || line[0] == '#';
}

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Eight bytes of a name with ASCII capitals made small, all at once: a byte from 'A' to 'Z'
// (high bit clear) gains 0x20. No sum carries into the next byte.
std::uint64_t folded_word(std::uint64_t bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t low = bytes & (0x7F * ones);
    const std::uint64_t from_a = low + (0x80 - 'A') * ones;     // high bit: at least 'A'
    const std::uint64_t past_z = low + (0x80 - 'Z' - 1) * ones; // high bit: beyond 'Z'
    const std::uint64_t capital = from_a & ~past_z & ~bytes & (0x80 * ones);
    return bytes | (capital >> 2);
}

} // namespace

std::size_t TMemIniFile::NameHash::operator()(std::string_view name) const {
    // Over the folded bytes, eight at a time: names equal under NameEqual hash alike. Files
    // are read and written whole, two hashes for each of their keys.
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = name.size() * multiplier;
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + at, 8);
        hash = (hash ^ folded_word(word)) * multiplier;
    }
    if (at < name.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, name.size() - at);
        hash = (hash ^ folded_word(word)) * multiplier;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

bool TMemIniFile::NameEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true; // most names are looked up as they are spelt
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (folded(a[i]) != folded(b[i]))
            return false;
    }
    return true;
}

namespace platform {

std::string read_ini_text(const std::string& file_name) {
    if (!file_exists(file_name))
        return {};
    std::string bytes;
    if (!read_file(file_name, bytes))
        throw EInOutError("Cannot read file \"" + file_name + "\"");
    return text_from_windows(bytes);
}

bool has_crlf_line_ends(std::string_view text) {
    return text.find("\r\n") != std::string_view::npos;
}

} // namespace platform

TMemIniFile::TMemIniFile(std::string file_name) : file_name_(std::move(file_name)) {
    Parse(platform::read_ini_text(file_name_));
}

TMemIniFile::TMemIniFile(const TMemIniFile& other)
    : file_name_(other.file_name_), preamble_(other.preamble_), crlf_(other.crlf_) {
    for (const Section& section : other.sections_) {
        Section& copy = AddSection(section.name, section.header);
        for (const Line& line : section.lines)
            AddLine(copy, line);
        IndexLines(copy);
    }
}

TMemIniFile& TMemIniFile::operator=(const TMemIniFile& other) {
    if (this != &other) {
        TMemIniFile copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void TMemIniFile::Parse(const std::string& content) {
    crlf_ = platform::has_crlf_line_ends(content);
    const std::string_view all(content);
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view text = all.substr(start, end - start);
        start = end + 1;
        // Carriage returns before a line end belong to the line end: kept in the text, one of
        // them would make a line end of its own (CR LF) when the file is written back.
        while (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);

        const std::string_view bare = trimmed(text);
        if (bare.size() >= 2 && bare.front() == '[' && bare.find(']') != std::string_view::npos) {
            if (!sections_.empty())
                IndexLines(sections_.back());
            AddSection(std::string(trimmed(bare.substr(1, bare.find(']') - 1))), std::string(text));
            continue;
        }
        Line line{std::string(text)};
        const std::size_t equals = text.find('=');
        if (!is_comment(bare) && equals != std::string_view::npos) {
            const std::string_view key = trimmed(text.substr(0, equals));
            line.key_at = static_cast<std::size_t>(key.data() - text.data());
            line.key_size = key.size();
            const std::string_view value = trimmed(text.substr(equals + 1));
            line.value_at = static_cast<std::size_t>(value.data() - text.data());
            line.value_size = value.size();
        }
        if (sections_.empty())
            preamble_.push_back(std::move(line));
        else
            AddLine(sections_.back(), std::move(line));
    }
    if (!sections_.empty())
        IndexLines(sections_.back());
}

TMemIniFile::Section& TMemIniFile::AddSection(std::string name, std::string header) {
    Section& added = sections_.emplace_back();
    added.name = std::move(name);
    added.header = std::move(header);
    const Sections::iterator place = std::prev(sections_.end());
    const auto [indexed, fresh] =
        section_index_.try_emplace(added.name, Places<Sections::iterator>{place, {}});
    if (!fresh)
        indexed->second.later.push_back(place);
    return added;
}

// Enters a key line, which must be in the section's lines, into the section's index after the
// lines of the same name already there.
void TMemIniFile::IndexKey(Section& section, Lines::iterator line) {
    const auto [indexed, fresh] =
        section.keys.try_emplace(line->key(), Places<Lines::iterator>{line, {}});
    if (!fresh)
        indexed->second.later.push_back(line);
}

// Appends a line as read: a key line becomes the section's last key. The section's index
// takes it once the whole section is read (IndexLines).
void TMemIniFile::AddLine(Section& section, Line line) {
    const bool is_key = line.is_key();
    section.lines.push_back(std::move(line));
    if (!is_key)
        return;
    section.last_key = std::prev(section.lines.end());
    section.has_key = true;
}

// Enters the key lines of a section just read into its index in file order, the index made
// big enough for all of them at once rather than grown key by key.
void TMemIniFile::IndexLines(Section& section) {
    std::size_t count = 0;
    for (const Line& line : section.lines)
        count += line.is_key() ? 1 : 0;
    section.keys.reserve(count);
    for (Lines::iterator line = section.lines.begin(); line != section.lines.end(); ++line) {
        if (line->is_key())
            IndexKey(section, line);
    }
}

// Inserts a line of a key that the section does not have after its last key (at its start when
// it has none). A line without a name is no key: it is never found, and later keys go before it.
void TMemIniFile::AddKey(Section& section, Line line) {
    const Lines::iterator at =
        section.has_key ? std::next(section.last_key) : section.lines.begin();
    const Lines::iterator added = section.lines.insert(at, std::move(line));
    if (!added->is_key())
        return;
    IndexKey(section, added);
    section.last_key = added;
    section.has_key = true;
}

// Removes a line of the key. When it was the first of its name, the next one takes its place
// (and the index's key becomes a view of that one's name). When it was the last key, the key
// line before it takes its place; the lines walked over trail the section from then on, so no
// line is walked twice.
void TMemIniFile::RemoveKey(Section& section, Lines::iterator line) {
    const auto indexed = section.keys.find(line->key());
    Places<Lines::iterator>& places = indexed->second;
    if (places.first != line) {
        places.later.erase(std::find(places.later.begin(), places.later.end(), line));
    } else if (places.later.empty()) {
        section.keys.erase(indexed);
    } else {
        places.first = places.later.front();
        places.later.erase(places.later.begin());
        auto node = section.keys.extract(indexed);
        node.key() = node.mapped().first->key();
        section.keys.insert(std::move(node));
    }
    if (line == section.last_key) {
        section.has_key = false;
        for (Lines::iterator before = line; before != section.lines.begin();) {
            --before;
            if (before->is_key()) {
                section.last_key = before;
                section.has_key = true;
                break;
            }
        }
    }
    section.lines.erase(line);
}

const TMemIniFile::Section* TMemIniFile::FindSection(std::string_view name) const {
    const auto found = section_index_.find(name);
    return found == section_index_.end() ? nullptr : &*found->second.first;
}

TMemIniFile::Section* TMemIniFile::FindSection(std::string_view name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const TMemIniFile::Line* TMemIniFile::FindKey(const Section& section, std::string_view ident) {
    if (ident.empty())
        return nullptr;
    const auto found = section.keys.find(ident);
    return found == section.keys.end() ? nullptr : &*found->second.first;
}

// The line becomes "key=value" as written, its name at the start of its text. The key may be
// a view of the line's old text.
void TMemIniFile::SetValue(Line& line, std::string_view key, const std::string& value) {
    std::string text;
    text.reserve(key.size() + 1 + value.size());
    text.append(key).append(1, '=').append(value);
    line.text = std::move(text);
    line.key_at = 0;
    line.key_size = key.size();
    line.value_at = key.size() + 1;
    line.value_size = value.size();
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& fallback) const {
    const Section* found = FindSection(section);
    const Line* line = found ? FindKey(*found, ident) : nullptr;
    return line ? std::string(line->value()) : fallback;
}

TMemIniFile::SectionKeys TMemIniFile::FindSectionKeys(std::string_view section) const {
    return SectionKeys(FindSection(section));
}

std::optional<std::string_view> TMemIniFile::SectionKeys::Find(std::string_view ident) const {
    const Line* line = section_ ? FindKey(*section_, ident) : nullptr;
    if (!line)
        return std::nullopt;
    return line->value();
}

int TMemIniFile::ReadInteger(const std::string& section, const std::string& ident,
                             int fallback) const {
    return StrToIntDef(ReadString(section, ident, {}), fallback);
}

double TMemIniFile::ReadFloat(const std::string& section, const std::string& ident,
                              double fallback) const {
    return StrToFloatDef(ReadString(section, ident, {}), fallback);
}

bool TMemIniFile::ReadBool(const std::string& section, const std::string& ident,
                           bool fallback) const {
    return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident,
                              const std::string& value) {
    Section* target = FindSection(section);
    if (!target)
        target = &AddSection(section, "[" + section + "]");
    const auto indexed = ident.empty() ? target->keys.end() : target->keys.find(ident);
    if (indexed != target->keys.end()) {
        Line& line = *indexed->second.first;
        SetValue(line, line.key(), value);
        // The index's key viewed the old text.
        auto node = target->keys.extract(indexed);
        node.key() = line.key();
        target->keys.insert(std::move(node));
    } else {
        Line added;
        SetValue(added, ident, value);
        AddKey(*target, std::move(added));
    }
    Changed();
}

void TMemIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

void TMemIniFile::WriteFloat(const std::string& section, const std::string& ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

void TMemIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

bool TMemIniFile::SectionExists(const std::string& section) const {
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const std::string& section, const std::string& ident) const {
    const Section* found = FindSection(section);
    return found && FindKey(*found, ident);
}

std::vector<std::string> TMemIniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const Section& section : sections_)
        names.push_back(section.name);
    return names;
}

std::vector<std::string> TMemIniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> keys;
    if (const Section* found = FindSection(section)) {
        for (const Line& line : found->lines) {
            if (line.is_key())
                keys.emplace_back(line.key());
        }
    }
    return keys;
}

std::vector<std::string> TMemIniFile::ReadSectionValues(const std::string& section) const {
    std::vector<std::string> pairs;
    if (const Section* found = FindSection(section)) {
        for (const Line& line : found->lines) {
            if (line.is_key())
                pairs.push_back(std::string(line.key()) + "=" + std::string(line.value()));
        }
    }
    return pairs;
}

void TMemIniFile::EraseSection(const std::string& section) {
    const auto found = section_index_.find(section);
    if (found == section_index_.end())
        return;
    // The index entry goes first: its key is a view of a name erased with the sections.
    const Places<Sections::iterator> erased = std::move(found->second);
    section_index_.erase(found);
    sections_.erase(erased.first);
    for (const Sections::iterator later : erased.later)
        sections_.erase(later);
    Changed();
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    Section* found = FindSection(section);
    if (!found)
        return;
    const auto key = ident.empty() ? found->keys.end() : found->keys.find(ident);
    if (key == found->keys.end())
        return;
    RemoveKey(*found, key->second.first);
    Changed();
}

void TMemIniFile::Clear() {
    preamble_.clear();
    sections_.clear();
    section_index_.clear();
    Changed();
}

void TMemIniFile::UpdateFile() const {
    const std::string eol = crlf_ ? "\r\n" : "\n";
    std::size_t size = 0;
    for (const Line& line : preamble_)
        size += line.text.size() + eol.size();
    for (const Section& section : sections_) {
        size += section.header.size() + eol.size();
        for (const Line& line : section.lines)
            size += line.text.size() + eol.size();
    }
    std::string content;
    content.reserve(size);
    const auto append = [&content, &eol](const std::string& line) {
        content.append(line).append(eol);
    };
    for (const Line& line : preamble_)
        append(line.text);
    for (const Section& section : sections_) {
        append(section.header);
        for (const Line& line : section.lines)
            append(line.text);
    }
    platform::write_file_atomically(file_name_, content);
}
