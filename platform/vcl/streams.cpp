/*
 * Implements the streams over a byte string and over a C file. The exact-count calls and the
 * 32-bit integers are built on the virtual Read and Write, so a new stream class only has to
 * supply those. Each stream has one position, shared by reading and writing.
 */
#include "platform/vcl/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "platform/vcl/exceptions.h"

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    // A count of zero or less does nothing and succeeds. On a short read the bytes that were there
    // have been consumed by the time this throws.
    if (count > 0 && Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count > 0 && Write(buffer, count) != count)
        throw EWriteError("Stream write error");
}

std::int32_t GetInt32LE(const unsigned char* p) {
    // The bytes are widened to unsigned first, because a top byte of 0x80 or more shifted by 24
    // would not fit an int. FE FF FF FF gives -2.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void PutInt32LE(unsigned char* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<unsigned char>(v >> (8 * k));
}

std::int32_t TStream::ReadInt32() {
    unsigned char b[4];
    ReadBuffer(b, 4);
    return GetInt32LE(b);
}

void TStream::WriteInt32(std::int32_t value) {
    unsigned char b[4];
    PutInt32LE(b, value);
    WriteBuffer(b, 4);
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    // A negative count and a position at the end both come out as 0.
    const std::int64_t n = std::max<std::int64_t>(0, std::min(count, Size() - position_));
    if (n > 0)
        std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0)
        return 0;
    // Overwrites in place and grows only past the end: 5 bytes written at position 2 of 4 make the
    // size 7.
    const auto end = static_cast<std::size_t>(position_ + count);
    if (end > bytes_.size())
        bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, buffer, static_cast<std::size_t>(count));
    position_ += count;
    return count;
}

void TMemoryStream::SetPosition(std::int64_t position) {
    // Positions past the end are pulled back to it, so a write cannot leave a gap.
    position_ = std::clamp<std::int64_t>(position, 0, Size());
}

void TMemoryStream::Clear() {
    bytes_.clear();
    position_ = 0;
}

TFileStream::TFileStream(const std::string& path, TFileMode mode) {
    // "r+b" needs an existing file and keeps its contents; "w+b" creates the file or empties it.
    const char* how = mode == fmOpenRead ? "rb" : mode == fmOpenReadWrite ? "r+b" : "w+b";
    file_ = std::fopen(path.c_str(), how);
    if (!file_)
        throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    // A folder opens for reading on Linux, but reads nothing and reports a size of up to 2^63.
    struct stat status {};
    if (::fstat(::fileno(file_), &status) == 0 && S_ISDIR(status.st_mode)) {
        // Closed by hand, since the destructor does not run when the constructor throws.
        std::fclose(file_);
        file_ = nullptr;
        throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(EISDIR));
    }
}

TFileStream::~TFileStream() {
    if (file_)
        std::fclose(file_);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    if (count <= 0)
        return 0;
    return static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<std::size_t>(count), file_));
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0)
        return 0;
    return static_cast<std::int64_t>(
        std::fwrite(buffer, 1, static_cast<std::size_t>(count), file_));
}

std::int64_t TFileStream::Size() const {
    // Measures by seeking to the end, then goes back, so the caller's position is kept.
    const long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long size = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return size;
}

std::int64_t TFileStream::Position() const {
    return std::ftell(file_);
}

void TFileStream::SetPosition(std::int64_t position) {
    std::fseek(file_, static_cast<long>(position), SEEK_SET);
}
