#pragma once

// A settings file written from nothing in one pass: the very text TMemIniFile writes after
// Clear() and a WriteString() of each key in turn, built straight into the file's text without
// the in-memory form's lines and indexes. For writers of whole files of hundreds of keys (the
// condition files), whose keys are all new.

#include <string>
#include <string_view>

namespace platform {

class IniFileWriter {
public:
    // The text takes the line ends of the file when it exists, as TMemIniFile keeps them (LF
    // for a new file). Raises EInOutError when the file exists but cannot be read.
    explicit IniFileWriter(std::string file_name);

    // The section of the keys written next. Its "[name]" line comes with its first key, as
    // TMemIniFile makes a section on the first write to it: a section without keys is not
    // written. Each section is named once.
    void Section(std::string_view name);
    // A "key=value" line. Each key is written once in its section: TMemIniFile would put the
    // value of a key written again in the key's first place.
    void Write(std::string_view ident, std::string_view value);

    // Replaces the whole file. Raises EInOutError when it cannot; the old file is then whole.
    void UpdateFile() const;

private:
    std::string file_name_;
    std::string eol_;
    std::string text_;
    std::string section_;     // the section named last
    bool section_open_ = true; // whether its "[name]" line is written
};

} // namespace platform
