// Buffered archive over a byte stream, and the memory stream.
#include "platform/base/archive.h"

#include <algorithm>
#include <utility>

namespace plat {
namespace {

// Builds the text both constructors put before any message; a cause with no case of its own keeps
// its number, so cause 7 reads "archive failure 7".
std::string CauseText(int cause) {
    switch (cause) {
    case ArchiveException::kGeneric: return "archive failure";
    case ArchiveException::kReadOnly: return "write on a loading archive";
    case ArchiveException::kEndOfFile: return "end of archive";
    case ArchiveException::kWriteOnly: return "read on a storing archive";
    case ArchiveException::kNewerFile: return "file of a newer program or password refused";
    case ArchiveException::kBadHeader: return "damaged file header";
    default: return "archive failure " + std::to_string(cause);
    }
}

// The length byte 0xFF never stands for a length itself: it announces a WORD length, so lengths of
// 255 and up take one of the longer forms.
constexpr std::uint8_t kLongStringByte = 0xFF;
// After the 0xFF byte, the WORD 0xFFFF announces that a DWORD length follows.
constexpr std::uint16_t kLongStringWord = 0xFFFF;
// A count WORD of 0xFFFF announces a DWORD count, so 65,535 itself takes the long form.
constexpr std::uint16_t kLongCountWord = 0xFFFF;

}  // namespace

ArchiveException::ArchiveException(int cause) : Error(CauseText(cause)), cause_(cause) {}

ArchiveException::ArchiveException(int cause, const std::string& message)
    : Error(CauseText(cause) + ": " + message), cause_(cause) {}

// MemFile

std::size_t MemFile::Read(void* buffer, std::size_t size) {
    // A position past the end (after Seek beyond it) reads nothing rather than underflowing; with
    // 10 bytes, position 4 and size 100, n is 6.
    const std::size_t n = position_ < bytes_.size() ? std::min(size, bytes_.size() - position_) : 0;
    if (n == 0) return 0;
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void MemFile::Write(const void* data, std::size_t size) {
    if (size == 0) return;
    // Growing to position_ + size also zero-fills any gap left by a Seek past the end.
    if (position_ + size > bytes_.size()) bytes_.resize(position_ + size);
    std::memcpy(bytes_.data() + position_, data, size);
    position_ += size;
}

// No bounds check: Read past the end returns 0 and Write fills the gap with zeros.
void MemFile::Seek(std::uint64_t position) { position_ = static_cast<std::size_t>(position); }

std::vector<std::uint8_t> MemFile::Detach() {
    // The emptied file starts again at 0, so a following Write begins at its first byte.
    position_ = 0;
    return std::exchange(bytes_, {});
}

// Archive

Archive::Archive(ByteStream& stream, Mode mode, std::size_t bufferSize)
    : stream_(stream), mode_(mode), buffer_(std::max<std::size_t>(bufferSize, 16)) {
    // Loading starts with no valid bytes, so the first read fills the buffer; storing starts with
    // the whole buffer as free room.
    cur_ = buffer_.data();
    end_ = mode == Mode::kLoad ? cur_ : cur_ + buffer_.size();
}

// Closed is checked before the mode, so a closed archive always raises cause 1; otherwise a write
// while loading raises kReadOnly and a read while storing raises kWriteOnly.
void Archive::CheckUsable(Mode wanted) const {
    if (closed_) throw ArchiveException(ArchiveException::kGeneric, "archive already closed");
    if (mode_ != wanted) {
        throw ArchiveException(wanted == Mode::kStore ? ArchiveException::kReadOnly
                                                      : ArchiveException::kWriteOnly);
    }
}

void Archive::FlushBuffer() {
    // cur_ goes back to the start before the stream write, so bytes the stream fails to take are
    // dropped, not written twice; end_ stays at the end of the room.
    const std::size_t pending = static_cast<std::size_t>(cur_ - buffer_.data());
    cur_ = buffer_.data();
    if (pending > 0) stream_.Write(buffer_.data(), pending);
}

// Called only once every buffered byte is consumed, so nothing unread is overwritten; returns 0 at
// the end of the stream.
std::size_t Archive::FillBuffer() {
    const std::size_t n = stream_.Read(buffer_.data(), buffer_.size());
    cur_ = buffer_.data();
    end_ = cur_ + n;
    return n;
}

void Archive::Flush() {
    // A loading or closed archive has nothing to pass on, so Close on a loading archive only ends
    // it.
    if (closed_ || mode_ != Mode::kStore) return;
    FlushBuffer();
    stream_.Flush();
}

void Archive::Close() {
    Flush();
    closed_ = true;
    // With cur_ == end_, every fast path of a non-empty read or write falls to its slow path,
    // whose CheckUsable raises cause 1.
    cur_ = end_ = buffer_.data();
}

void Archive::Abort() {
    closed_ = true;
    cur_ = end_ = buffer_.data();
}

std::uint64_t Archive::GetPosition() const {
    // The stream runs ahead by the unread bytes: after a 4096-byte fill from 0 and 100 bytes read,
    // 4096 - 3996 gives 100. Storing, the stream lags by the pending bytes.
    if (mode_ == Mode::kLoad) return stream_.GetPosition() - static_cast<std::uint64_t>(end_ - cur_);
    return stream_.GetPosition() + static_cast<std::uint64_t>(cur_ - buffer_.data());
}

void Archive::Seek(std::uint64_t position) {
    // Passing mode_ checks only that the archive is still open.
    CheckUsable(mode_);
    if (mode_ == Mode::kStore) {
        // Pending bytes belong at the old position, so they go out before the stream moves; when
        // loading, the read-ahead bytes of the old position are dropped.
        FlushBuffer();
    } else {
        cur_ = end_ = buffer_.data();
    }
    stream_.Seek(position);
}

void Archive::Write(const void* data, std::size_t size) {
    // The mode is tested first, so a write on a loading archive reaches WriteSlow and raises
    // there.
    if (mode_ == Mode::kStore && static_cast<std::size_t>(end_ - cur_) >= size) {
        if (size > 0) std::memcpy(cur_, data, size);  // an empty text may have no storage at all
        cur_ += size;
        return;
    }
    WriteSlow(data, size);
}

void Archive::WriteSlow(const void* data, std::size_t size) {
    CheckUsable(Mode::kStore);
    auto src = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        if (cur_ == end_) FlushBuffer();
        // The direct path is taken only when nothing is pending, which keeps the byte order: with
        // a 4096 buffer, 100 pending and 10,000 to write, 3996 fill the buffer, it is flushed, and
        // the other 6004 go straight to the stream.
        if (cur_ == buffer_.data() && size >= buffer_.size()) {
            stream_.Write(src, size);  // a run longer than the buffer goes straight through
            return;
        }
        const std::size_t n = std::min(size, static_cast<std::size_t>(end_ - cur_));
        std::memcpy(cur_, src, n);
        cur_ += n;
        src += n;
        size -= n;
    }
}

// Zeros always go through the buffer, one free stretch at a time.
void Archive::WriteZeros(std::size_t count) {
    CheckUsable(Mode::kStore);
    while (count > 0) {
        if (cur_ == end_) FlushBuffer();
        const std::size_t n = std::min(count, static_cast<std::size_t>(end_ - cur_));
        std::memset(cur_, 0, n);
        cur_ += n;
        count -= n;
    }
}

void Archive::Read(void* buffer, std::size_t size) {
    // A read on a storing archive, or one longer than what is buffered, goes to ReadSlow, which
    // checks the mode.
    if (mode_ == Mode::kLoad && static_cast<std::size_t>(end_ - cur_) >= size) {
        std::memcpy(buffer, cur_, size);
        cur_ += size;
        return;
    }
    ReadSlow(buffer, size);
}

std::size_t Archive::Buffered(std::size_t size, const std::uint8_t** bytes) {
    CheckUsable(Mode::kLoad);
    // With a 4096 buffer, 10 bytes left and size 50, the 10 move to the front and up to 4086 more
    // are read; the loop stops once size bytes are there, the buffer is full or the stream ends.
    if (static_cast<std::size_t>(end_ - cur_) < size) {
        // Move what is left to the front and fill the rest of the buffer from the stream.
        const std::size_t left = static_cast<std::size_t>(end_ - cur_);
        std::memmove(buffer_.data(), cur_, left);
        cur_ = buffer_.data();
        end_ = cur_ + left;
        const std::uint8_t* full = buffer_.data() + buffer_.size();
        while (end_ < full && static_cast<std::size_t>(end_ - cur_) < size) {
            const std::size_t n = stream_.Read(end_, static_cast<std::size_t>(full - end_));
            if (n == 0) break;
            end_ += n;
        }
    }
    *bytes = cur_;
    return std::min(size, static_cast<std::size_t>(end_ - cur_));
}

void Archive::Skip(std::size_t size) {
    CheckUsable(Mode::kLoad);
    // Skip never reads from the stream, so it may pass over at most what Buffered last returned.
    if (static_cast<std::size_t>(end_ - cur_) < size) throw ArchiveException(ArchiveException::kEndOfFile);
    cur_ += size;
}

void Archive::ReadSlow(void* buffer, std::size_t size) {
    // On a short read, the bytes that were there are consumed before cause 3 is raised.
    if (ReadSome(buffer, size) < size) throw ArchiveException(ArchiveException::kEndOfFile);
}

std::size_t Archive::ReadSome(void* buffer, std::size_t size) {
    CheckUsable(Mode::kLoad);
    auto dst = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        if (cur_ == end_) {
            // Only with an empty buffer, so buffered bytes are copied first; a partial direct read
            // continues with whatever remains.
            if (size - done >= buffer_.size()) {  // a long run goes straight into the caller's memory
                const std::size_t n = stream_.Read(dst + done, size - done);
                done += n;
                if (n == 0) break;
                continue;
            }
            if (FillBuffer() == 0) break;
        }
        const std::size_t n = std::min(size - done, static_cast<std::size_t>(end_ - cur_));
        std::memcpy(dst + done, cur_, n);
        cur_ += n;
        done += n;
    }
    return done;
}

// Compares against the buffered bytes plus what the stream holds past its position, so a damaged
// length of billions raises cause 3 before a string or list of that size is allocated; a position
// past the length counts as nothing left.
void Archive::RequireRemaining(std::uint64_t size) {
    const auto buffered = static_cast<std::uint64_t>(end_ - cur_);
    if (size <= buffered) return;
    const std::uint64_t length = stream_.GetLength();
    const std::uint64_t position = stream_.GetPosition();
    const std::uint64_t rest = length > position ? length - position : 0;
    if (size > buffered + rest) throw ArchiveException(ArchiveException::kEndOfFile);
}

void Archive::WriteString(std::string_view text) {
    const std::size_t length = text.size();
    // 0xFFFE and 0xFFFF are markers in the WORD, so a length of 65,534 already takes the DWORD
    // form; 254 takes one byte, 255 takes 0xFF and a WORD.
    if (length < kLongStringByte) {
        WriteByte(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
        WriteByte(kLongStringByte);
        WriteWord(static_cast<std::uint16_t>(length));
    } else {
        // The widest form holds a DWORD length.
        if (length > 0xFFFFFFFFu) throw ArchiveException(ArchiveException::kGeneric, "string too long");
        WriteByte(kLongStringByte);
        WriteWord(kLongStringWord);
        WriteDword(static_cast<std::uint32_t>(length));
    }
    Write(text.data(), length);
}

std::string Archive::ReadString() {
    std::string text;
    ReadString(text);
    return text;
}

void Archive::ReadString(std::string& text) {
    std::uint32_t length = ReadByte();
    if (length == kLongStringByte) {
        length = ReadWord();
        // 0xFFFE announces a wide-character string, which this program never writes.
        if (length == 0xFFFE) throw ArchiveException(ArchiveException::kGeneric, "wide-character string");
        if (length == kLongStringWord) length = ReadDword();
    }
    // When the whole text is already buffered, it is copied straight out of the buffer and needs
    // no check of the stream.
    if (mode_ == Mode::kLoad && static_cast<std::uint32_t>(end_ - cur_) >= length) {
        text.assign(reinterpret_cast<const char*>(cur_), length);
        cur_ += length;
        return;
    }
    RequireRemaining(length);
    text.resize(length);
    Read(text.data(), length);
}

void Archive::WriteCount(std::uint32_t count) {
    if (count < kLongCountWord) {
        WriteWord(static_cast<std::uint16_t>(count));
    } else {
        WriteWord(kLongCountWord);
        WriteDword(count);
    }
}

std::uint32_t Archive::ReadCount() {
    const std::uint16_t word = ReadWord();
    return word == kLongCountWord ? ReadDword() : word;
}

void Archive::WriteStringList(const std::vector<std::string>& list) {
    if (list.size() > 0xFFFFFFFFu) throw ArchiveException(ArchiveException::kGeneric, "list too long");
    WriteCount(static_cast<std::uint32_t>(list.size()));
    for (const std::string& text : list) WriteString(text);
}

std::vector<std::string> Archive::ReadStringList() {
    const std::uint32_t count = ReadCount();
    // This catches a huge damaged count before the vector of empty strings is made.
    RequireRemaining(count);  // every element takes at least its length byte
    std::vector<std::string> list(count);
    for (std::string& text : list) ReadString(text);
    return list;
}

void Archive::WriteTime(std::int64_t seconds) {
    // Up to 0x7FFFFFFF the value stays below the marker 0x8000000A, so a short value is never
    // taken for it; a negative value such as -1 goes out as the marker and its 64-bit two's
    // complement and reads back as -1.
    if (seconds >= 0 && seconds <= 0x7FFFFFFF) {
        WriteDword(static_cast<std::uint32_t>(seconds));
    } else {
        WriteDword(kTime64Marker);
        WriteQword(static_cast<std::uint64_t>(seconds));
    }
}

std::int64_t Archive::ReadTime() {
    const std::uint32_t value = ReadDword();
    // A short value is returned unchanged, as a positive count of seconds.
    if (value == kTime64Marker) return static_cast<std::int64_t>(ReadQword());
    return value;
}

}  // namespace plat
