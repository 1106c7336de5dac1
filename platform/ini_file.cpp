#include "platform/ini_file.h"

#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "platform/text_encoding.h"

#include <algorithm>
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

} // namespace

TMemIniFile::TMemIniFile(std::string file_name) : file_name_(std::move(file_name)) {
    if (!platform::file_exists(file_name_))
        return;
    std::string bytes;
    if (!platform::read_file(file_name_, bytes))
        throw EInOutError("Cannot read file \"" + file_name_ + "\"");
    Parse(platform::text_from_windows(bytes));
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
            sections_.push_back({trimmed(bare.substr(1, bare.find(']') - 1)), text, {}});
            continue;
        }
        Line line{text, {}, {}};
        const std::size_t equals = text.find('=');
        if (!is_comment(bare) && equals != std::string::npos) {
            line.key = trimmed(text.substr(0, equals));
            line.value = trimmed(text.substr(equals + 1));
        }
        (sections_.empty() ? preamble_ : sections_.back().lines).push_back(std::move(line));
    }
}

const TMemIniFile::Section* TMemIniFile::FindSection(const std::string& name) const {
    for (const Section& section : sections_) {
        if (SameText(section.name, name))
            return &section;
    }
    return nullptr;
}

TMemIniFile::Section* TMemIniFile::FindSection(const std::string& name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const TMemIniFile::Line* TMemIniFile::FindKey(const Section& section, const std::string& ident) {
    for (const Line& line : section.lines) {
        if (!line.key.empty() && SameText(line.key, ident))
            return &line;
    }
    return nullptr;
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
    if (!target) {
        sections_.push_back({section, "[" + section + "]", {}});
        target = &sections_.back();
    }
    if (Line* line = const_cast<Line*>(FindKey(*target, ident))) {
        line->value = value;
        line->text = line->key + "=" + value;
    } else {
        // New keys go after the section's last key, before trailing blank lines and comments.
        auto last_key = std::find_if(target->lines.rbegin(), target->lines.rend(),
                                     [](const Line& l) { return !l.key.empty(); });
        target->lines.insert(last_key.base(), Line{ident + "=" + value, ident, value});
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
    const auto before = sections_.size();
    sections_.erase(std::remove_if(sections_.begin(), sections_.end(),
                                   [&](const Section& s) { return SameText(s.name, section); }),
                    sections_.end());
    if (sections_.size() != before)
        Changed();
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    Section* found = FindSection(section);
    if (!found)
        return;
    auto& lines = found->lines;
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const Line& l) { return !l.key.empty() && SameText(l.key, ident); });
    if (it == lines.end())
        return;
    lines.erase(it);
    Changed();
}

void TMemIniFile::Clear() {
    preamble_.clear();
    sections_.clear();
    Changed();
}

void TMemIniFile::UpdateFile() const {
    const char* eol = crlf_ ? "\r\n" : "\n";
    std::string content;
    for (const Line& line : preamble_)
        content += line.text + eol;
    for (const Section& section : sections_) {
        content += section.header + eol;
        for (const Line& line : section.lines)
            content += line.text + eol;
    }
    platform::write_file_atomically(file_name_, content);
}
