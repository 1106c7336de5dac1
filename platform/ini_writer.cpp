/*
 * Gathers the whole text in memory, each section's header held back until its first key, then
 * replaces the file in one write.
 */
#include "platform/ini_writer.h"

#include "platform/file_io.h"
#include "platform/ini_file.h"

namespace platform {

// Declared before eol_, file_name_ is already set when the old text is read.
IniFileWriter::IniFileWriter(std::string file_name)
    : file_name_(std::move(file_name)),
      eol_(has_crlf_line_ends(read_ini_text(file_name_)) ? "\r\n" : "\n") {}

void IniFileWriter::Section(std::string_view name) {
    section_.assign(name);
    section_open_ = false;
}

void IniFileWriter::Write(std::string_view ident, std::string_view value) {
    // Section("A"), Section("B"), Write("k", "1") gives just "[B]" and "k=1".
    if (!section_open_) {
        text_.append(1, '[').append(section_).append(1, ']').append(eol_);
        section_open_ = true;
    }
    text_.append(ident).append(1, '=').append(value).append(eol_);
}

void IniFileWriter::UpdateFile() const {
    write_file_atomically(file_name_, text_);
}

} // namespace platform
