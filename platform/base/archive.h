// Binary archive: the little-endian byte forms in which documents are stored, read or written through
// a buffer over a byte stream (a disk file or a block of memory). An archive either loads or stores for
// its whole life.
//
// Byte forms (all integers little-endian):
//   BYTE, WORD, DWORD   1, 2, 4 bytes unsigned; LONG is a signed DWORD
//   float, double       IEEE single, double
//   64-bit              low DWORD first, then high DWORD
//   string              length < 255:       1 byte length, then the characters
//                       length < 65,534:    0xFF, WORD length, characters
//                       otherwise:          0xFF, WORD 0xFFFF, DWORD length, characters
//                       (8-bit characters, no terminator)
//   count               count < 65,535: WORD; otherwise WORD 0xFFFF, then DWORD count
//   string list         count, then each element as a string
//   time                seconds since 1.1.1970 as a DWORD; or the DWORD 0x8000000A, then 64-bit seconds
//
// Invariant: while loading, cur_ <= end_ inside the buffer; while storing, cur_ <= end_ marks free room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/big_blocks.h"

#include "platform/base/error.h"

namespace plat {

// Raised by an archive; Cause() is one of the numbers below.
class ArchiveException : public Error {
public:
    enum Cause : int {
        kGeneric = 1,       // unspecified failure
        kReadOnly = 2,      // write on a loading archive
        kEndOfFile = 3,     // the stream ended before the value did (also the normal end of a reading)
        kWriteOnly = 4,     // read on a storing archive
        kNewerFile = 100,   // raised by document readers: written by a newer program, or password refused
        kBadHeader = 101,   // raised by document readers: damaged header
    };
    explicit ArchiveException(int cause);
    ArchiveException(int cause, const std::string& message);
    int Cause() const { return cause_; }

private:
    int cause_;
};

// What an archive reads from or writes to. Read returns fewer bytes than asked only at the end.
// Failures of the operating system are plat::SystemError.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual std::size_t Read(void* buffer, std::size_t size) = 0;
    virtual void Write(const void* data, std::size_t size) = 0;
    virtual void Flush() {}
    virtual std::uint64_t GetPosition() const = 0;
    virtual void Seek(std::uint64_t position) = 0;
    virtual std::uint64_t GetLength() const = 0;
};

// A growable block of memory read and written as a stream.
class MemFile : public ByteStream {
public:
    MemFile() = default;
    explicit MemFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t size) override;
    void Write(const void* data, std::size_t size) override;
    std::uint64_t GetPosition() const override { return position_; }
    void Seek(std::uint64_t position) override;  // beyond the end: later writes zero-fill the gap
    std::uint64_t GetLength() const override { return bytes_.size(); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Detach();  // hands the bytes over and empties the file

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

class Archive {
public:
    enum class Mode { kLoad, kStore };
    static constexpr std::size_t kBuffer4K = 4 * 1024;
    static constexpr std::size_t kBuffer64K = 64 * 1024;
    static constexpr std::size_t kBuffer1M = 1024 * 1024;
    static constexpr std::size_t kBuffer3M = 3 * 1024 * 1024;

    // The stream must outlive the archive. A loading archive starts at the stream's position.
    Archive(ByteStream& stream, Mode mode, std::size_t bufferSize = kBuffer4K);
    // Never flushes: bytes not passed on by Flush or Close are dropped, as after Abort.
    ~Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsLoading() const { return mode_ == Mode::kLoad; }
    bool IsStoring() const { return mode_ == Mode::kStore; }
    ByteStream& GetStream() { return stream_; }

    // Open and close: Flush passes buffered bytes to the stream and flushes it; Close flushes a storing
    // archive and ends the archive; Abort ends it dropping what is buffered. After Close or Abort every
    // read or write raises cause 1.
    void Flush();
    void Close();
    void Abort();

    // Position in the stream as seen through the buffer; Seek flushes or drops the buffer first.
    std::uint64_t GetPosition() const;
    void Seek(std::uint64_t position);

    // Raw byte runs. Read raises cause 3 when fewer bytes remain; ReadSome returns how many it got.
    void Write(const void* data, std::size_t size);
    void WriteZeros(std::size_t count);
    void Read(void* buffer, std::size_t size);
    std::size_t ReadSome(void* buffer, std::size_t size);

    // Loading: the next bytes in place in the buffer, so that a reader of many small records decodes
    // them straight from memory. Sets *bytes to them and returns how many are there: `size`, or fewer
    // when the stream ends before (or `size` exceeds the buffer). They stay valid until the next read;
    // Skip passes over those the reader took.
    std::size_t Buffered(std::size_t size, const std::uint8_t** bytes);
    void Skip(std::size_t size);

    // Fixed-size values.
    void WriteByte(std::uint8_t v) { PutFixed(v); }
    void WriteWord(std::uint16_t v) { PutFixed(v); }
    void WriteDword(std::uint32_t v) { PutFixed(v); }
    void WriteLong(std::int32_t v) { PutFixed(v); }
    void WriteFloat(float v) { PutFixed(v); }
    void WriteDouble(double v) { PutFixed(v); }
    void WriteQword(std::uint64_t v) { PutFixed(v); }  // little-endian: low DWORD first
    std::uint8_t ReadByte() { return GetFixed<std::uint8_t>(); }
    std::uint16_t ReadWord() { return GetFixed<std::uint16_t>(); }
    std::uint32_t ReadDword() { return GetFixed<std::uint32_t>(); }
    std::int32_t ReadLong() { return GetFixed<std::int32_t>(); }
    float ReadFloat() { return GetFixed<float>(); }
    double ReadDouble() { return GetFixed<double>(); }
    std::uint64_t ReadQword() { return GetFixed<std::uint64_t>(); }

    // Length-prefixed forms. A length or count beyond the bytes left in the stream raises cause 3
    // before anything is allocated.
    void WriteString(std::string_view text);
    std::string ReadString();
    void ReadString(std::string& text);
    void WriteCount(std::uint32_t count);
    std::uint32_t ReadCount();
    void WriteStringList(const std::vector<std::string>& list);
    std::vector<std::string> ReadStringList();

    // Time stamps in seconds since 1.1.1970 (UTC). Written as a DWORD when the value fits one and is not
    // the 64-bit marker, otherwise as the marker and the 64-bit value.
    static constexpr std::uint32_t kTime64Marker = 0x8000000A;
    void WriteTime(std::int64_t seconds);
    std::int64_t ReadTime();

    // Operators for the fixed-size values, so that a Serialize reads like the byte table it follows.
    Archive& operator<<(std::uint8_t v) { PutFixed(v); return *this; }
    Archive& operator<<(std::uint16_t v) { PutFixed(v); return *this; }
    Archive& operator<<(std::uint32_t v) { PutFixed(v); return *this; }
    Archive& operator<<(std::int32_t v) { PutFixed(v); return *this; }
    Archive& operator<<(std::uint64_t v) { PutFixed(v); return *this; }
    Archive& operator<<(std::int64_t v) { PutFixed(v); return *this; }
    Archive& operator<<(float v) { PutFixed(v); return *this; }
    Archive& operator<<(double v) { PutFixed(v); return *this; }
    Archive& operator<<(std::string_view v) { WriteString(v); return *this; }
    Archive& operator>>(std::uint8_t& v) { v = GetFixed<std::uint8_t>(); return *this; }
    Archive& operator>>(std::uint16_t& v) { v = GetFixed<std::uint16_t>(); return *this; }
    Archive& operator>>(std::uint32_t& v) { v = GetFixed<std::uint32_t>(); return *this; }
    Archive& operator>>(std::int32_t& v) { v = GetFixed<std::int32_t>(); return *this; }
    Archive& operator>>(std::uint64_t& v) { v = GetFixed<std::uint64_t>(); return *this; }
    Archive& operator>>(std::int64_t& v) { v = GetFixed<std::int64_t>(); return *this; }
    Archive& operator>>(float& v) { v = GetFixed<float>(); return *this; }
    Archive& operator>>(double& v) { v = GetFixed<double>(); return *this; }
    Archive& operator>>(std::string& v) { ReadString(v); return *this; }

private:
    // The fast paths stay inline: a value that fits the buffer is one memcpy (the host is little-endian).
    template <typename T>
    void PutFixed(T v) {
        if (mode_ != Mode::kStore || static_cast<std::size_t>(end_ - cur_) < sizeof(T)) {
            WriteSlow(&v, sizeof(T));
            return;
        }
        std::memcpy(cur_, &v, sizeof(T));
        cur_ += sizeof(T);
    }
    template <typename T>
    T GetFixed() {
        T v;
        if (mode_ != Mode::kLoad || static_cast<std::size_t>(end_ - cur_) < sizeof(T)) {
            ReadSlow(&v, sizeof(T));
            return v;
        }
        std::memcpy(&v, cur_, sizeof(T));
        cur_ += sizeof(T);
        return v;
    }
    void WriteSlow(const void* data, std::size_t size);
    void ReadSlow(void* buffer, std::size_t size);
    void CheckUsable(Mode wanted) const;
    void FlushBuffer();
    std::size_t FillBuffer();
    void RequireRemaining(std::uint64_t size);

    ByteStream& stream_;
    Mode mode_;
    bool closed_ = false;
    std::vector<std::uint8_t, BigArrayAllocator<std::uint8_t>> buffer_;  // megabytes: large pages
    std::uint8_t* cur_;  // next byte to read or write
    std::uint8_t* end_;  // end of valid bytes (load) or of the free room (store)
};

}  // namespace plat
