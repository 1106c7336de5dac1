#pragma once

// Byte streams of the class library: a memory stream and a file stream. Reads past the end
// raise EReadError through ReadBuffer; the plain Read returns what was there.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/vcl/types.h"

// The little-endian 32-bit integer at p, and its four bytes written to p.
std::int32_t GetInt32LE(const unsigned char* p);
void PutInt32LE(unsigned char* p, std::int32_t value);

class TStream : public TObject {
public:
    // Reads up to count bytes; returns how many were read.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Size() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual void SetPosition(std::int64_t position) = 0;

    // Exactly count bytes, or EReadError ("Stream read error").
    void ReadBuffer(void* buffer, std::int64_t count);
    // Exactly count bytes, or EWriteError ("Stream write error").
    void WriteBuffer(const void* buffer, std::int64_t count);
    std::int64_t Remaining() const { return Size() - Position(); }

    // Little-endian 32-bit integers, the form every stored record of the suite uses.
    std::int32_t ReadInt32();
    void WriteInt32(std::int32_t value);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t Position() const override { return position_; }
    void SetPosition(std::int64_t position) override;

    const std::string& Bytes() const { return bytes_; }
    void Clear();

private:
    std::string bytes_;
    std::int64_t position_ = 0;
};

enum TFileMode { fmOpenRead, fmOpenReadWrite, fmCreate };

// A file opened for reading, or created (emptied) for writing. A file that cannot be opened
// raises EFOpenError naming it.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& path, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Size() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;

private:
    std::FILE* file_ = nullptr;
};
