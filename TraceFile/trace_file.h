#pragma once

// The container of a TRACE/PAD board file (".pcb"): a 32-byte header (the format name
// "TRACE/PAD Ver1.0" in 24 bytes, the format number and a second number, little-endian int32)
// followed by numbered sections, each an 8-byte head (number, data length) and its data. There
// is no directory: sections are found by walking the heads from byte 32, and a section number
// occurs at most once. What the sections hold is read and written by the import and export.

#include <cstdint>
#include <string>
#include <vector>

namespace tracefile {

inline constexpr char kTracePadFormatName[] = "TRACE/PAD Ver1.0";
inline constexpr std::int32_t kTracePadFormatNumber = 1;
inline constexpr std::size_t kTracePadHeaderSize = 32;

// One open board file. The TraceFile_ operations of the file format map onto its members:
// TraceFile_Open is Open, TraceFile_ReadSection is ReadSection, and so on.
class TTraceFile {
public:
    TTraceFile() = default;
    TTraceFile(const TTraceFile&) = delete;
    TTraceFile& operator=(const TTraceFile&) = delete;
    ~TTraceFile() { Close(); }

    // Closes a file still open, then opens the path: for reading and writing, creating it when
    // missing, or for reading only (a write-protected file can still be read).
    bool Open(const std::string& path, bool writable = true);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // The header's name text and numbers; each output may be null. False when 32 bytes cannot
    // be read from the start of the file.
    bool ReadHeader(std::string* name, std::int32_t* format_number,
                    std::int32_t* second_number) const;
    // Writes the 32 header bytes at the start of the file (the name cut to 23 characters).
    bool WriteHeader(const std::string& name, std::int32_t format_number,
                     std::int32_t second_number);

    // The data of the section (when `data` is not null) and its length (when `length` is not
    // null). False when the section is absent or its data cannot be read whole; a head whose
    // length runs past the end of the file ends the walk, so no more bytes are taken than the
    // file holds.
    bool ReadSection(std::int32_t number, std::string* data, std::int32_t* length) const;
    // Appends the section at the end of the file. True at once for empty data (nothing is
    // written); false without an open file, when a section of that number exists, when the
    // section list does not run to the end of the file (a damaged head), or when the bytes
    // cannot all be written.
    bool AppendSection(std::int32_t number, const std::string& data);

private:
    // Walks the section heads from byte 32. True with the data's offset and length when the
    // section is found; `end` receives where the walk ended (the end of the last whole section).
    bool FindSection(std::int32_t number, std::int64_t& data_offset, std::int32_t& length,
                     std::int64_t& end) const;

    int fd_ = -1;
};

// One section of a board file: its number and its data.
struct TTraceSection {
    std::int32_t number = 0;
    std::string data;
};

// The bytes of a whole board file, as TTraceFile writes one with WriteHeader and AppendSection:
// the header, then the sections in order, sections of empty data left out. False, with the bytes
// untouched and the number of the offending section in `failed_section` (when given), when a
// section's data is longer than a section head can tell or a number comes twice.
bool EncodeTraceFile(const std::string& name, std::int32_t format_number,
                     std::int32_t second_number, const std::vector<TTraceSection>& sections,
                     std::string& bytes, std::int32_t* failed_section = nullptr);

} // namespace tracefile
