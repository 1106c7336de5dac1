#include "app/definition_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/file_io.h"
#include "platform/folders.h"

namespace {

// One section as the grammar reads it.
struct RawSection {
    std::string bracket;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> lines;
};

// How the three formats differ from the common grammar.
struct Format {
    std::size_t header_fields;
    std::size_t line_fields;
    bool tab_skipped;           // command files drop tabs everywhere
    bool comma_ends_header;     // command files: a comma ends the header line without
                                // advancing the field, so the rest is read as an entry
    bool quoted_cr_ends_header; // tool-bar and menu files
};

class DefinitionScanner {
public:
    DefinitionScanner(const Format& format, std::function<void()> opened,
                      std::function<void(RawSection&)> completed)
        : format_(format), opened_(std::move(opened)), completed_(std::move(completed)) {}

    void Scan(const std::string& bytes) {
        char previous = 0;
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == 0xFF)
                break;
            Take(c, previous);
            previous = c;
        }
        Complete();
    }

private:
    void Take(char c, char previous) {
        if (c == '\t' && format_.tab_skipped)
            return;
        if (c == '"') {
            quoted_ = !quoted_;
            return;
        }
        if (in_bracket_) {
            if (!quoted_ && c == ']') {
                in_bracket_ = false;
                in_header_ = true;
                field_ = 0;
            } else if (quoted_ || (c != ' ' && c != '\n' && c != '\r')) {
                section_.bracket += c;
            }
            return;
        }
        if (!quoted_) {
            if (c == ' ')
                return;
            if (c == '\n') {
                if (previous != '\r')
                    EndLine();
                return;
            }
            if (c == '\r') {
                EndLine();
                return;
            }
            if (c == '[') {
                Complete();
                StartSection();
                return;
            }
            if (c == ',') {
                Comma();
                return;
            }
        } else if (c == '\r' && in_header_ && format_.quoted_cr_ends_header) {
            EndHeader();
            return;
        }
        Append(c);
    }

    void StartSection() {
        section_ = RawSection{};
        open_ = true;
        in_bracket_ = true;
        in_header_ = false;
        line_.clear();
        field_ = 0;
        if (opened_)
            opened_();
    }

    void Comma() {
        if (in_header_ && format_.comma_ends_header) {
            EndHeader();
            return;
        }
        ++field_;
    }

    void Append(char c) {
        if (!open_)
            return; // before the first section: dropped
        if (in_header_) {
            if (field_ >= format_.header_fields)
                return;
            if (section_.header.size() <= field_)
                section_.header.resize(field_ + 1);
            section_.header[field_] += c;
            return;
        }
        if (field_ >= format_.line_fields)
            return;
        if (line_.size() <= field_)
            line_.resize(field_ + 1);
        line_[field_] += c;
    }

    void EndHeader() { in_header_ = false; }

    void EndLine() {
        in_header_ = false;
        if (open_ && !line_.empty())
            section_.lines.push_back(line_);
        line_.clear();
        field_ = 0;
    }

    void Complete() {
        if (!open_)
            return;
        EndLine();
        completed_(section_);
        section_ = RawSection{};
        open_ = false;
    }

    Format format_;
    std::function<void()> opened_;
    std::function<void(RawSection&)> completed_;
    RawSection section_;
    std::vector<std::string> line_;
    std::size_t field_ = 0;
    bool quoted_ = false;
    bool open_ = false;
    bool in_bracket_ = false;
    bool in_header_ = false;
};

std::int32_t number_or(const std::vector<std::string>& fields, std::size_t index,
                       std::int32_t fallback) {
    if (index >= fields.size() || fields[index].empty())
        return fallback;
    const std::string& text = fields[index];
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || end == text.c_str() || value < INT32_MIN || value > INT32_MAX)
        return fallback;
    return static_cast<std::int32_t>(value);
}

std::string field(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

std::string with_extension(const std::string& file_name, const std::string& extension) {
    const std::size_t slash = file_name.find_last_of("/\\");
    const std::size_t dot = file_name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return file_name + extension;
    return file_name.substr(0, dot) + extension;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

template <class Parse> int read_file_with(const std::string& path, Parse parse) {
    std::string bytes;
    if (!platform::file_exists(path) || !platform::read_file(path, bytes))
        return 1;
    parse(bytes);
    return 0;
}

} // namespace

void ParseCommandDefinitions(const std::string& bytes, const std::string& folder,
                             const CommandFileContext& context, std::vector<TCommandList>& lists) {
    const Format format{1, 7, true, true, false};
    DefinitionScanner scanner(
        format, [&] { lists.emplace_back(); },
        [&](RawSection& raw) {
            if (raw.bracket.empty())
                return;
            TCommandList& list = lists.back();
            list.SectionName = raw.bracket;
            std::string action_name = raw.bracket;
            for (const auto& line : raw.lines) {
                if (field(line, 1).empty())
                    continue; // a command needs its parameter
                TCommandParams command;
                command.Number = number_or(line, 0, 0);
                command.Param = number_or(line, 1, 0);
                command.Tag = number_or(line, 2, 0);
                command.Fourth = number_or(line, 3, 0);
                command.Bitmap = field(line, 4);
                command.HelpKeyword = field(line, 5);
                command.Caption = field(line, 6);
                action_name += std::to_string(command.Number);
                command.ActionName = action_name;
                list.Commands.push_back(std::move(command));
            }
            const std::string module_name = field(raw.header, 0);
            list.CaptionDefPath = platform::join_path(folder, with_extension(module_name, ".def"));
            list.ModulePath = platform::join_path(context.plugin_folder, module_name);
            if (context.load_module && !module_name.empty())
                list.Module = context.load_module(module_name);
        });
    scanner.Scan(bytes);
}

void ParseToolBarDefinitions(const std::string& bytes, const std::vector<std::string>& suppressed,
                             std::vector<TToolBarList>& lists) {
    const Format format{5, 5, false, false, true};
    DefinitionScanner scanner(
        format, [&] { lists.emplace_back(); },
        [&](RawSection& raw) {
            if (raw.bracket.empty())
                return;
            TToolBarList& list = lists.back();
            list.Name = raw.bracket;
            const std::int32_t defaults[5] = {0, 0, 0, 16, 16};
            for (std::size_t i = 0; i < 5; ++i)
                list.Header[i] = number_or(raw.header, i, defaults[i]);
            for (const auto& line : raw.lines) {
                const std::string name = field(line, 0);
                if (name.empty() ||
                    std::find(suppressed.begin(), suppressed.end(), name) != suppressed.end())
                    continue;
                list.Buttons.push_back({name, number_or(line, 1, 0), nullptr});
            }
        });
    scanner.Scan(bytes);
}

void ParseMenuDefinitions(const std::string& bytes, std::vector<TMenuBarList>& lists) {
    const Format format{4, 4, false, false, true};
    DefinitionScanner scanner(format, nullptr, [&](RawSection& raw) {
        if (raw.bracket.empty())
            return;
        TMenuBarList list;
        list.Caption = raw.bracket;
        list.ComponentName = field(raw.header, 0);
        // Further header fields form an entry without a kind.
        std::vector<std::vector<std::string>> lines;
        if (raw.header.size() > 1)
            lines.push_back({"", field(raw.header, 1), field(raw.header, 2), field(raw.header, 3)});
        lines.insert(lines.end(), raw.lines.begin(), raw.lines.end());
        for (const auto& line : lines) {
            if (field(line, 3).empty())
                continue;
            TMenuButtonParams entry;
            entry.Kind = field(line, 0);
            entry.Caption = field(line, 1);
            entry.Target = field(line, 2);
            entry.Number = number_or(line, 3, 0);
            list.Entries.push_back(std::move(entry));
        }
        lists.push_back(std::move(list));
    });
    scanner.Scan(bytes);
}

int ReadCommandDefinitionFile(const std::string& path, const CommandFileContext& context,
                              std::vector<TCommandList>& lists) {
    return read_file_with(path, [&](const std::string& bytes) {
        ParseCommandDefinitions(bytes, folder_of(path), context, lists);
    });
}

int ReadToolBarDefinitionFile(const std::string& path, const std::vector<std::string>& suppressed,
                              std::vector<TToolBarList>& lists) {
    return read_file_with(
        path, [&](const std::string& bytes) { ParseToolBarDefinitions(bytes, suppressed, lists); });
}

int ReadMenuDefinitionFile(const std::string& path, std::vector<TMenuBarList>& lists) {
    return read_file_with(path,
                          [&](const std::string& bytes) { ParseMenuDefinitions(bytes, lists); });
}
