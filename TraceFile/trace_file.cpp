/*
 * Reads and writes numbered sections in a board file through a POSIX descriptor, and builds the
 * same layout in memory. Reading and appending both rest on FindSection, which walks the section
 * heads and reports either the wanted data or where the intact list ends. AppendSection uses that
 * end to refuse duplicates and files whose list is broken. EncodeTraceFile shares the header and
 * head builders with the file methods, so both ways give the same bytes.
 */
#include "TraceFile/trace_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace tracefile {

namespace {

// Name field of the header; with two 4-byte numbers behind it, it makes up the 32 header bytes.
constexpr std::size_t kNameSize = 24;
constexpr std::size_t kSectionHeadSize = 8;
constexpr std::size_t kPiece = 32000; // bytes moved by one read or write

std::int32_t read_int32(const unsigned char* bytes) {
    // Each byte is widened to unsigned before its shift, so a high top byte does not shift into a
    // sign bit. The bytes 2D 01 00 00 give 301.
    const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

void write_int32(unsigned char* bytes, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(u >> (8 * i));
}

// Reads exactly `size` bytes at `offset`, in pieces; false on a short read.
bool read_at(int fd, std::int64_t offset, void* buffer, std::size_t size) {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const std::size_t piece = std::min(size, kPiece);
        // pread takes its own offset, so the descriptor's file position plays no part. A count
        // smaller than the piece, or -1, ends the read as failed without a retry.
        const ssize_t got = ::pread(fd, out, piece, static_cast<off_t>(offset));
        if (got != static_cast<ssize_t>(piece))
            return false;
        out += piece;
        offset += static_cast<std::int64_t>(piece);
        size -= piece;
    }
    return true;
}

bool write_at(int fd, std::int64_t offset, const void* buffer, std::size_t size) {
    const auto* in = static_cast<const char*>(buffer);
    while (size > 0) {
        const std::size_t piece = std::min(size, kPiece);
        // Pieces written before a failure stay in the file. 70000 bytes go out as 32000, 32000 and
        // 6000.
        const ssize_t put = ::pwrite(fd, in, piece, static_cast<off_t>(offset));
        if (put != static_cast<ssize_t>(piece))
            return false;
        in += piece;
        offset += static_cast<std::int64_t>(piece);
        size -= piece;
    }
    return true;
}

// The 32 header bytes: the name cut to 23 characters and zero-filled, then the two numbers.
std::array<unsigned char, kTracePadHeaderSize>
header_bytes(const std::string& name, std::int32_t format_number, std::int32_t second_number) {
    std::array<unsigned char, kTracePadHeaderSize> header{};
    // string::copy adds no end byte; the zeroed array supplies it, since at most 23 of the 24
    // bytes are filled.
    name.copy(reinterpret_cast<char*>(header.data()), kNameSize - 1);
    write_int32(header.data() + kNameSize, format_number);
    write_int32(header.data() + kNameSize + 4, second_number);
    return header;
}

std::array<unsigned char, kSectionHeadSize> section_head(std::int32_t number, std::size_t length) {
    std::array<unsigned char, kSectionHeadSize> head{};
    write_int32(head.data(), number);
    // The length is narrowed to 32 bits here, so callers check fits_section first.
    write_int32(head.data() + 4, static_cast<std::int32_t>(length));
    return head;
}

// Data a section head can tell the length of.
bool fits_section(const std::string& data) {
    return data.size() <= static_cast<std::size_t>(INT32_MAX);
}

std::int64_t file_size(int fd) {
    struct stat status {};
    // The -1 of a failed fstat keeps FindSection from entering its loop and makes AppendSection
    // refuse.
    return ::fstat(fd, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : -1;
}

} // namespace

bool TTraceFile::Open(const std::string& path, bool writable) {
    Close();
    // There is no O_TRUNC, so the contents of an existing file remain and sections can be added to
    // it. Only the writable mode creates a file.
    fd_ = writable ? ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)
                   : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

void TTraceFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    // Resetting the descriptor makes a second Close, such as the one in the destructor, do
    // nothing.
    fd_ = -1;
}

bool TTraceFile::ReadHeader(std::string* name, std::int32_t* format_number,
                            std::int32_t* second_number) const {
    unsigned char header[kTracePadHeaderSize];
    if (fd_ < 0 || !read_at(fd_, 0, header, sizeof header))
        return false;
    if (name) {
        // strnlen stops at 24 bytes, so a name that fills the field without a zero byte does not
        // run on into the numbers.
        const auto* text = reinterpret_cast<const char*>(header);
        *name = std::string(text, ::strnlen(text, kNameSize));
    }
    if (format_number)
        *format_number = read_int32(header + kNameSize);
    if (second_number)
        *second_number = read_int32(header + kNameSize + 4);
    return true;
}

bool TTraceFile::WriteHeader(const std::string& name, std::int32_t format_number,
                             std::int32_t second_number) {
    const auto header = header_bytes(name, format_number, second_number);
    return fd_ >= 0 && write_at(fd_, 0, header.data(), header.size());
}

// `end` moves only past sections that lie wholly in the file. A first section of 100 bytes has its
// head at 32 and its data at 40, and moves `end` to 140. When the section is found, `end` is left
// at the start of its head.
bool TTraceFile::FindSection(std::int32_t number, std::int64_t& data_offset, std::int32_t& length,
                             std::int64_t& end) const {
    const std::int64_t size = file_size(fd_);
    std::int64_t offset = static_cast<std::int64_t>(kTracePadHeaderSize);
    end = offset;
    unsigned char head[kSectionHeadSize];
    // A rest of fewer than 8 bytes cannot hold a head and ends the walk, leaving `end` short of
    // the file size.
    while (offset + static_cast<std::int64_t>(kSectionHeadSize) <= size &&
           read_at(fd_, offset, head, sizeof head)) {
        const std::int32_t found = read_int32(head);
        const std::int32_t found_length = read_int32(head + 4);
        const std::int64_t data = offset + static_cast<std::int64_t>(kSectionHeadSize);
        // The sum is made in 64 bits, so a huge stored length cannot overflow and slip past the
        // comparison. A negative length would send the walk backwards.
        if (found_length < 0 || data + found_length > size)
            return false; // a damaged head: nothing after it can be trusted
        if (found == number) {
            data_offset = data;
            length = found_length;
            return true;
        }
        offset = data + found_length;
        end = offset;
    }
    return false;
}

bool TTraceFile::ReadSection(std::int32_t number, std::string* data, std::int32_t* length) const {
    if (fd_ < 0)
        return false;
    std::int64_t offset = 0, end = 0;
    std::int32_t found_length = 0;
    if (!FindSection(number, offset, found_length, end))
        return false;
    // The length is delivered before the data is read, so it is set even if that read then fails.
    // With `data` null the call only tests for the section.
    if (length)
        *length = found_length;
    if (!data)
        return true;
    data->assign(static_cast<std::size_t>(found_length), '\0');
    return read_at(fd_, offset, data->data(), data->size());
}

bool TTraceFile::AppendSection(std::int32_t number, const std::string& data) {
    if (fd_ < 0)
        return false;
    // Tested before the search, so empty data succeeds even when a section of that number exists.
    if (data.empty())
        return true;
    if (!fits_section(data))
        return false;
    std::int64_t offset = 0, end = 0;
    std::int32_t length = 0;
    if (FindSection(number, offset, length, end))
        return false;
    // A section list that does not run to the end of the file (a damaged head, stray bytes, a
    // header cut short) could not find what is appended behind it. A new empty file gets its
    // header written later.
    const std::int64_t size = file_size(fd_);
    if (size != 0 && end != size)
        return false;
    // For an empty file this gives 32, not 0: the first section goes behind the space of the
    // header, which WriteHeader can fill afterwards. Otherwise the two values are equal here.
    end = std::max(end, size);
    const auto head = section_head(number, data.size());
    // The head goes first. If the data then fails to be written whole, the head's length runs past
    // the end of the file, and later appends are refused.
    return write_at(fd_, end, head.data(), head.size()) &&
           write_at(fd_, end + static_cast<std::int64_t>(kSectionHeadSize), data.data(),
                    data.size());
}

bool EncodeTraceFile(const std::string& name, std::int32_t format_number,
                     std::int32_t second_number, const std::vector<TTraceSection>& sections,
                     std::string& bytes, std::int32_t* failed_section) {
    // Built in a local string and moved out only at the end, which is what leaves `bytes`
    // untouched on failure.
    std::string out;
    const auto header = header_bytes(name, format_number, second_number);
    out.append(header.begin(), header.end());
    std::set<std::int32_t> numbers;
    for (const TTraceSection& section : sections) {
        // Skipped before its number is recorded, so an empty section 5 followed by a filled
        // section 5 is not a duplicate.
        if (section.data.empty())
            continue;
        // insert reports false in `second` when the number is already in the set, so one call both
        // tests and records it.
        if (!fits_section(section.data) || !numbers.insert(section.number).second) {
            if (failed_section)
                *failed_section = section.number;
            return false;
        }
        const auto head = section_head(section.number, section.data.size());
        out.append(head.begin(), head.end());
        out += section.data;
    }
    bytes = std::move(out);
    return true;
}

} // namespace tracefile
