#include "platform/ini_file.h"

#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool is_comment(const std::string& line) {
    return line.empty() || line[0] == ';' || line[0] == '#';
}

// The form of a section or key name in the indexes: names that SameText takes as equal (ASCII
// letters in either case) have the same form.
std::string folded(const std::string& name) {
    std::string form(name);
    for (char& c : form) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return form;
}

} // namespace

TMemIniFile::TMemIniFile(std::string file_name) : file_name_(std::move(file_name)) {
    if (!platform::file_exists(file_name_))
        return;
    std::string bytes;
    if (!platform::read_file(file_name_, bytes))
        throw EInOutError("Cannot read file \"" + file_name_ + "\"");
    Parse(platform::text_from_windows(bytes));
}

TMemIniFile::TMemIniFile(const TMemIniFile& other)
    : file_name_(other.file_name_), preamble_(other.preamble_), crlf_(other.crlf_) {
    for (const Section& section : other.sections_) {
        Section& copy = AddSection(section.name, section.header);
        for (const Line& line : section.lines)
            AddLine(copy, line);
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
    crlf_ = content.find("\r\n") != std::string::npos;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string text = content.substr(start, end - start);
        start = end + 1;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();

        const std::string bare = trimmed(text);
        if (bare.size() >= 2 && bare.front() == '[' && bare.find(']') != std::string::npos) {
            AddSection(trimmed(bare.substr(1, bare.find(']') - 1)), text);
            continue;
        }
        Line line{text, {}, {}};
        const std::size_t equals = text.find('=');
        if (!is_comment(bare) && equals != std::string::npos) {
            line.key = trimmed(text.substr(0, equals));
            line.value = trimmed(text.substr(equals + 1));
        }
        if (sections_.empty())
            preamble_.push_back(std::move(line));
        else
            AddLine(sections_.back(), std::move(line));
    }
}

TMemIniFile::Section& TMemIniFile::AddSection(const std::string& name, const std::string& header) {
    Section& added = sections_.emplace_back();
    added.name = name;
    added.header = header;
    section_index_[folded(name)].push_back(std::prev(sections_.end()));
    return added;
}

// Appends a line as read: a key line becomes the section's last key.
void TMemIniFile::AddLine(Section& section, Line line) {
    const bool is_key = !line.key.empty();
    section.lines.push_back(std::move(line));
    if (!is_key)
        return;
    const Lines::iterator added = std::prev(section.lines.end());
    section.keys[folded(added->key)].push_back(added);
    section.last_key = added;
    section.has_key = true;
}

// Inserts a line of a key that the section does not have after its last key (at its start when
// it has none). A line without a name is no key: it is never found, and later keys go before it.
void TMemIniFile::AddKey(Section& section, Line line) {
    const Lines::iterator at =
        section.has_key ? std::next(section.last_key) : section.lines.begin();
    const Lines::iterator added = section.lines.insert(at, std::move(line));
    if (added->key.empty())
        return;
    section.keys[folded(added->key)].push_back(added);
    section.last_key = added;
    section.has_key = true;
}

// Removes the first line of the key. When it was the last key, the key line before it takes
// its place; the lines walked over trail the section from then on, so no line is walked twice.
void TMemIniFile::RemoveKey(Section& section, Lines::iterator line) {
    auto indexed = section.keys.find(folded(line->key));
    std::vector<Lines::iterator>& same = indexed->second;
    same.erase(std::find(same.begin(), same.end(), line));
    if (same.empty())
        section.keys.erase(indexed);
    if (line == section.last_key) {
        section.has_key = false;
        for (Lines::iterator before = line; before != section.lines.begin();) {
            --before;
            if (!before->key.empty()) {
                section.last_key = before;
                section.has_key = true;
                break;
            }
        }
    }
    section.lines.erase(line);
}

const TMemIniFile::Section* TMemIniFile::FindSection(const std::string& name) const {
    const auto found = section_index_.find(folded(name));
    return found == section_index_.end() ? nullptr : &*found->second.front();
}

TMemIniFile::Section* TMemIniFile::FindSection(const std::string& name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const TMemIniFile::Line* TMemIniFile::FindKey(const Section& section, const std::string& ident) {
    if (ident.empty())
        return nullptr;
    const auto found = section.keys.find(folded(ident));
    return found == section.keys.end() ? nullptr : &*found->second.front();
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& fallback) const {
    const Section* found = FindSection(section);
    const Line* line = found ? FindKey(*found, ident) : nullptr;
    return line ? line->value : fallback;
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
    if (Line* line = const_cast<Line*>(FindKey(*target, ident))) {
        line->value = value;
        line->text = line->key + "=" + value;
    } else {
        AddKey(*target, Line{ident + "=" + value, ident, value});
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
            if (!line.key.empty())
                keys.push_back(line.key);
        }
    }
    return keys;
}

std::vector<std::string> TMemIniFile::ReadSectionValues(const std::string& section) const {
    std::vector<std::string> pairs;
    if (const Section* found = FindSection(section)) {
        for (const Line& line : found->lines) {
            if (!line.key.empty())
                pairs.push_back(line.key + "=" + line.value);
        }
    }
    return pairs;
}

void TMemIniFile::EraseSection(const std::string& section) {
    const auto found = section_index_.find(folded(section));
    if (found == section_index_.end())
        return;
    for (const Sections::iterator erased : found->second)
        sections_.erase(erased);
    section_index_.erase(found);
    Changed();
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    Section* found = FindSection(section);
    if (!found)
        return;
    const auto key = ident.empty() ? found->keys.end() : found->keys.find(folded(ident));
    if (key == found->keys.end())
        return;
    RemoveKey(*found, key->second.front());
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
    std::string content;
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
