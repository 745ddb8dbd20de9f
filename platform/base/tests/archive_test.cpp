/*
 * Pins the byte form that Archive writes and checks that each form reads back: fixed-width
 * little-endian numbers, length prefixes that widen step by step, the count escape and the time
 * marker. Each case stores through a memory file and loads from a fresh one, sometimes also
 * through a real file and with buffers of 16 bytes up to 1 MiB, so values cross refills. Other
 * tests check that a stream cut at any byte, or a prefix declaring more bytes than exist, raises
 * kEndOfFile. They also cover mode errors, that bytes reach the file only on Flush or Close,
 * position and seek through the buffer, the Buffered/Skip view and a full disk. The last two tests
 * cover File share modes and ReplacingFile, which leaves the old file in place until Commit.
 */
#include "platform/base/archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/base/file.h"

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Close is needed before Detach: the ".*without_flush" and "aborted" rows below show that
// unflushed bytes never reach the file.
Bytes Store(const std::function<void(Archive&)>& write, std::size_t bufferSize = Archive::kBuffer4K) {
    MemFile mem;
    Archive ar(mem, Archive::Mode::kStore, bufferSize);
    write(ar);
    ar.Close();
    return mem.Detach();
}

// Answers the cause of an ArchiveException, or 0 when the action finishes; any other exception
// propagates and fails the test.
int CauseOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ArchiveException& e) {
        return e.Cause();
    }
    return 0;
}

// Writes one value, pins its bytes, and reads it back through a fresh loading archive.
struct PrimitiveRow {
    const char* name;
    std::function<void(Archive&)> write;
    Bytes bytes;
    std::function<bool(Archive&)> readsBack;
};

TEST(Archive, PrimitiveBytesAreFixed) {
    // Counts take a word, except that 65535 and above are written as the word FFFF followed by a
    // dword, as in FF FF then FF FF 00 00 for 65535. A time that does not fit a non-negative
    // 32-bit value is written as four marker bytes followed by eight little-endian bytes.
    const std::vector<PrimitiveRow> rows = {
        {"byte", [](Archive& a) { a << std::uint8_t{0xAB}; }, {0xAB},
         [](Archive& a) { return a.ReadByte() == 0xAB; }},
        {"word", [](Archive& a) { a << std::uint16_t{0x1234}; }, {0x34, 0x12},
         [](Archive& a) { return a.ReadWord() == 0x1234; }},
        {"dword", [](Archive& a) { a << std::uint32_t{0x89ABCDEF}; }, {0xEF, 0xCD, 0xAB, 0x89},
         [](Archive& a) { return a.ReadDword() == 0x89ABCDEF; }},
        {"long_negative", [](Archive& a) { a << std::int32_t{-2}; }, {0xFE, 0xFF, 0xFF, 0xFF},
         [](Archive& a) { return a.ReadLong() == -2; }},
        {"float_one_half", [](Archive& a) { a << 0.5f; }, {0x00, 0x00, 0x00, 0x3F},
         [](Archive& a) { return a.ReadFloat() == 0.5f; }},
        {"double_minus_two", [](Archive& a) { a << -2.0; }, {0, 0, 0, 0, 0, 0, 0x00, 0xC0},
         [](Archive& a) { return a.ReadDouble() == -2.0; }},
        {"qword_low_dword_first", [](Archive& a) { a << std::uint64_t{0x0102030405060708}; },
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
         [](Archive& a) { return a.ReadQword() == 0x0102030405060708; }},
        {"signed_64_amount", [](Archive& a) { a << std::int64_t{-100}; },
         {0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](Archive& a) { std::int64_t v; a >> v; return v == -100; }},
        {"raw_zeros", [](Archive& a) { a.WriteZeros(3); }, {0, 0, 0},
         [](Archive& a) { std::uint8_t z[3] = {1, 1, 1}; a.Read(z, 3); return !z[0] && !z[1] && !z[2]; }},
        {"empty_string", [](Archive& a) { a << std::string_view(); }, {0x00},
         [](Archive& a) { return a.ReadString().empty(); }},
        {"short_string", [](Archive& a) { a << std::string("\xE9t\xE9"); }, {0x03, 0xE9, 't', 0xE9},
         [](Archive& a) { return a.ReadString() == "\xE9t\xE9"; }},
        {"count_zero", [](Archive& a) { a.WriteCount(0); }, {0x00, 0x00},
         [](Archive& a) { return a.ReadCount() == 0; }},
        {"count_65534_is_word", [](Archive& a) { a.WriteCount(65534); }, {0xFE, 0xFF},
         [](Archive& a) { return a.ReadCount() == 65534; }},
        {"count_65535_is_escaped", [](Archive& a) { a.WriteCount(65535); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00},
         [](Archive& a) { return a.ReadCount() == 65535; }},
        {"string_list", [](Archive& a) { a.WriteStringList({"a", "", "bc"}); },
         {0x03, 0x00, 0x01, 'a', 0x00, 0x02, 'b', 'c'},
         [](Archive& a) { return a.ReadStringList() == std::vector<std::string>{"a", "", "bc"}; }},
        {"time_as_dword", [](Archive& a) { a.WriteTime(0x7FFFFFFF); }, {0xFF, 0xFF, 0xFF, 0x7F},
         [](Archive& a) { return a.ReadTime() == 0x7FFFFFFF; }},
        {"time_after_2038_uses_marker", [](Archive& a) { a.WriteTime(0x80000000LL); },
         {0x0A, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0, 0, 0, 0},
         [](Archive& a) { return a.ReadTime() == 0x80000000LL; }},
        {"time_before_1970_uses_marker", [](Archive& a) { a.WriteTime(-1); },
         {0x0A, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](Archive& a) { return a.ReadTime() == -1; }},
    };
    for (const auto& row : rows) {
        const Bytes bytes = Store(row.write);
        EXPECT_EQ(bytes, row.bytes) << row.name;
        MemFile mem(bytes);
        Archive ar(mem, Archive::Mode::kLoad);
        EXPECT_TRUE(row.readsBack(ar)) << row.name;
        // The position must equal the stored size, which proves the reader consumed exactly the
        // bytes the writer produced.
        EXPECT_EQ(ar.GetPosition(), bytes.size()) << row.name;
    }
}

std::string TestText(std::size_t length) {
    std::string text(length, '\0');
    // Index 73 gives 73*7+1 = 512, stored as 0, so texts longer than 73 bytes hold a zero byte;
    // this checks that strings are read by length, not up to a terminator.
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(i * 7 + 1);
    return text;
}

std::filesystem::path TempPath(const char* name) {
    // The process id keeps concurrent runs of the tests from sharing a file.
    return std::filesystem::temp_directory_path() /
           (std::string("plat_archive_") + name + "_" + std::to_string(::getpid()));
}

TEST(Archive, StringLengthPrefixes) {
    // Lengths 0 to 254 take one byte. From 255 to 65533 the prefix is 0xFF and a word. From 65534
    // it is 0xFF, the word FFFF and a dword, as with 70000 = 0x11170, written 70 11 01 00.
    const struct {
        const char* name;
        std::size_t length;
        Bytes prefix;
    } rows[] = {
        {"length_0", 0, {0x00}},
        {"length_254_one_byte", 254, {0xFE}},
        {"length_255_word", 255, {0xFF, 0xFF, 0x00}},
        {"length_65533_word", 65533, {0xFF, 0xFD, 0xFF}},
        {"length_65534_dword", 65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {"length_70000_dword", 70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    const std::filesystem::path path = TempPath("strings");
    for (const auto& row : rows) {
        const std::string text = TestText(row.length);
        const Bytes bytes = Store([&](Archive& a) { a.WriteString(text); });
        // The stored form is the prefix plus the text, with nothing after it.
        ASSERT_EQ(bytes.size(), row.prefix.size() + row.length) << row.name;
        EXPECT_TRUE(std::equal(row.prefix.begin(), row.prefix.end(), bytes.begin())) << row.name;
        EXPECT_EQ(std::string(bytes.begin() + row.prefix.size(), bytes.end()), text) << row.name;

        MemFile mem(bytes);
        Archive fromMemory(mem, Archive::Mode::kLoad);
        EXPECT_EQ(fromMemory.ReadString(), text) << row.name;

        // The 70000-byte text is larger than the 4K and 64K buffers, so the string has to be
        // assembled across refills. The strings before and after it show that the reader stays
        // aligned.
        for (std::size_t bufferSize : {Archive::kBuffer4K, Archive::kBuffer64K, Archive::kBuffer1M}) {
            {
                File file(path, File::OpenMode::kCreate);
                Archive ar(file, Archive::Mode::kStore, bufferSize);
                ar << "before" << text << "after";
                ar.Close();
                file.Close();
            }
            File file(path, File::OpenMode::kRead);
            // "before" takes 1 + 6 bytes and "after" takes 1 + 5.
            EXPECT_EQ(file.GetLength(), 7 + row.prefix.size() + row.length + 6) << row.name;
            Archive ar(file, Archive::Mode::kLoad, bufferSize);
            std::string before, middle, after;
            ar >> before >> middle >> after;
            EXPECT_EQ(before, "before") << row.name;
            EXPECT_EQ(middle, text) << row.name << " buffer " << bufferSize;
            EXPECT_EQ(after, "after") << row.name;
        }
    }
    std::filesystem::remove(path);
}

TEST(Archive, TruncatedStreamRaisesEndOfFileAtEveryCut) {
    const auto writeSample = [](Archive& a) {
        a << std::uint8_t{1} << std::uint16_t{2} << std::uint32_t{3} << std::int32_t{-4} << 5.0f << 6.0
          << std::uint64_t{7};
        a.WriteString("eight");
        a.WriteString(TestText(300));
        a.WriteCount(70000);
        a.WriteStringList({"x", "yz"});
        a.WriteTime(-5);
    };
    const auto readSample = [](Archive& a) {
        // The comma operator evaluates left to right, so the reads happen in the order the values
        // were written.
        a.ReadByte(), a.ReadWord(), a.ReadDword(), a.ReadLong(), a.ReadFloat(), a.ReadDouble();
        a.ReadQword(), a.ReadString(), a.ReadString(), a.ReadCount(), a.ReadStringList(), a.ReadTime();
    };
    const Bytes whole = Store(writeSample);
    MemFile complete(whole);
    Archive full(complete, Archive::Mode::kLoad, 16);
    readSample(full);
    // Reading past the end of a complete stream also raises kEndOfFile.
    EXPECT_EQ(CauseOf([&] { full.ReadByte(); }), ArchiveException::kEndOfFile);

    // Every cut shorter than the whole stream must fail with kEndOfFile, including cuts inside a
    // length prefix, inside the 300-byte string, inside the count escape and inside the time
    // marker.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        for (std::size_t bufferSize : {std::size_t{16}, Archive::kBuffer4K}) {
            MemFile mem(Bytes(whole.begin(), whole.begin() + cut));
            Archive ar(mem, Archive::Mode::kLoad, bufferSize);
            EXPECT_EQ(CauseOf([&] { readSample(ar); }), ArchiveException::kEndOfFile)
                << "cut at " << cut << " buffer " << bufferSize;
        }
    }
}

TEST(Archive, OversizedLengthsRaiseEndOfFileBeforeAllocating) {
    // The first row declares 0xFFFFFFFF bytes behind an 0xFF, FFFF prefix but holds one. The
    // second declares 4096 bytes and holds two. The third declares 0xFFFFFFFF elements behind the
    // count escape.
    const struct {
        const char* name;
        Bytes bytes;
        std::function<void(Archive&)> read;
    } rows[] = {
        {"string_of_4_gib", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},
         [](Archive& a) { a.ReadString(); }},
        {"string_word_past_end", {0xFF, 0x00, 0x10, 'a', 'b'}, [](Archive& a) { a.ReadString(); }},
        {"list_of_4_gib_elements", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
         [](Archive& a) { a.ReadStringList(); }},
    };
    for (const auto& row : rows) {
        MemFile mem(row.bytes);
        Archive ar(mem, Archive::Mode::kLoad);
        EXPECT_EQ(CauseOf([&] { row.read(ar); }), ArchiveException::kEndOfFile) << row.name;
    }
}

TEST(Archive, WrongDirectionAndClosedArchiveRaise) {
    MemFile mem(Bytes{1, 2, 3, 4});
    Archive loading(mem, Archive::Mode::kLoad);
    EXPECT_TRUE(loading.IsLoading());
    EXPECT_EQ(CauseOf([&] { loading.WriteByte(1); }), ArchiveException::kReadOnly);
    EXPECT_EQ(CauseOf([&] { loading.WriteString("x"); }), ArchiveException::kReadOnly);

    MemFile out;
    Archive storing(out, Archive::Mode::kStore);
    EXPECT_TRUE(storing.IsStoring());
    EXPECT_EQ(CauseOf([&] { storing.ReadWord(); }), ArchiveException::kWriteOnly);
    EXPECT_EQ(CauseOf([&] { storing.ReadString(); }), ArchiveException::kWriteOnly);
    storing.Close();
    // A closed archive rejects further writes with the generic cause, not a direction cause.
    EXPECT_EQ(CauseOf([&] { storing.WriteByte(1); }), ArchiveException::kGeneric);
}

TEST(Archive, OnlyFlushAndClosePassBytesOn) {
    const struct {
        const char* name;
        std::function<void(Archive&)> end;
        std::size_t expectedLength;
    } rows[] = {
        {"destroyed_without_flush", [](Archive&) {}, 0},
        {"aborted", [](Archive& a) { a.Abort(); }, 0},
        {"flushed", [](Archive& a) { a.Flush(); }, 4},
        {"closed", [](Archive& a) { a.Close(); }, 4},
    };
    // The dword stays in the archive's buffer until Flush or Close; destroying the archive or
    // calling Abort discards it, so the file stays empty.
    for (const auto& row : rows) {
        MemFile mem;
        {
            Archive ar(mem, Archive::Mode::kStore);
            ar << std::uint32_t{0xDEADBEEF};
            row.end(ar);
        }
        EXPECT_EQ(mem.GetLength(), row.expectedLength) << row.name;
    }
}

TEST(Archive, PositionAndSeekSeeThroughTheBuffer) {
    MemFile mem;
    Archive out(mem, Archive::Mode::kStore, 16);
    for (std::uint32_t i = 0; i < 20; ++i) out << i;
    // Twenty dwords make 80 bytes, while the 16-byte buffer has written only part of them, so the
    // position includes bytes still in the buffer.
    EXPECT_EQ(out.GetPosition(), 80u);
    out.Seek(4);
    out << std::uint32_t{99};
    out.Close();
    // Seeking back to offset 4 overwrote the second dword in place, so the length stays 80.
    ASSERT_EQ(mem.GetLength(), 80u);

    // Rewinds the memory file so that loading starts from its first byte.
    mem.Seek(0);
    Archive in(mem, Archive::Mode::kLoad, 16);
    EXPECT_EQ(in.ReadDword(), 0u);
    EXPECT_EQ(in.ReadDword(), 99u);
    in.Seek(76);
    EXPECT_EQ(in.GetPosition(), 76u);
    EXPECT_EQ(in.ReadDword(), 19u);
    std::uint8_t tail[8];
    // At the end of the stream ReadSome answers 0 instead of raising.
    EXPECT_EQ(in.ReadSome(tail, sizeof tail), 0u);
}

// A reader decoding straight from the buffer sees the stream's bytes in order across refills, with
// the values read before and after it, and learns where the stream ends; the position stays true.
TEST(Archive, BufferedBytesFollowTheStreamAcrossRefills) {
    const Bytes bytes = Store([](Archive& a) {
        for (std::uint8_t i = 0; i < 50; ++i) a << i;
    });
    MemFile mem(bytes);
    Archive in(mem, Archive::Mode::kLoad, 16);
    EXPECT_EQ(in.ReadByte(), 0u);
    std::uint8_t expected = 1;
    // Each round views 10 bytes, checks 7 and skips 7, so the next view starts inside the bytes
    // buffered last time; expected runs 1, 8, 15, …, 36 and the loop ends at 43.
    while (expected < 40) {
        const std::uint8_t* view = nullptr;
        const std::size_t got = in.Buffered(10, &view);  // 10 of 16: each call past the first refills
        ASSERT_EQ(got, 10u);
        for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(view[k], expected + k) << int(expected);
        in.Skip(7);
        expected += 7;
        EXPECT_EQ(in.GetPosition(), expected);
    }
    EXPECT_EQ(in.ReadByte(), expected);
    const std::uint8_t* view = nullptr;
    // After reading byte 43 the position is 44, so 50 - 44 = 6 bytes remain, and a request for 10
    // or 40 answers those 6.
    EXPECT_EQ(in.Buffered(10, &view), 50u - expected - 1);  // the end of the stream
    EXPECT_EQ(in.Buffered(40, &view), 50u - expected - 1);  // more than the buffer holds
    // Skipping past the end raises; skipping exactly the 6 remaining bytes succeeds and leaves
    // nothing buffered.
    EXPECT_EQ(CauseOf([&] { in.Skip(10); }), ArchiveException::kEndOfFile);
    in.Skip(50u - expected - 1);
    EXPECT_EQ(in.Buffered(1, &view), 0u);
    EXPECT_EQ(CauseOf([&] { in.ReadByte(); }), ArchiveException::kEndOfFile);
}

TEST(Archive, FullDiskRaisesSystemError) {
    // Opening /dev/full succeeds, but every write to it fails with ENOSPC.
    File full("/dev/full", File::OpenMode::kReadWrite);
    Archive ar(full, Archive::Mode::kStore);
    ar.WriteString("entries");
    try {
        // The string still sits in the buffer, so the failure only shows at Close, as a
        // SystemError that carries the error number.
        ar.Close();
        FAIL() << "no error from a full disk";
    } catch (const SystemError& e) {
        EXPECT_EQ(e.ErrorNumber(), ENOSPC);
    }
}

TEST(File, DenyWriteSharingRefusesConflictingOpens) {
    const std::filesystem::path path = TempPath("shared");
    File holder(path, File::OpenMode::kCreate, File::Share::kDenyWrite);
    holder.Write("abc", 3);
    EXPECT_TRUE(IsFileLocked(path));
    // While one handle holds the file with deny-write sharing, a second open for writing is
    // refused, whether by read-write or by create.
    EXPECT_THROW(File(path, File::OpenMode::kReadWrite, File::Share::kDenyWrite), SharingViolation);
    EXPECT_THROW(File(path, File::OpenMode::kCreate, File::Share::kDenyWrite), SharingViolation);
    EXPECT_EQ(holder.GetLength(), 3u);  // the refused create did not truncate
    File reader(path, File::OpenMode::kRead, File::Share::kAll);
    EXPECT_EQ(reader.GetLength(), 3u);
    holder.Close();
    EXPECT_FALSE(IsFileLocked(path));

    // Two readers with deny-write sharing can hold the file together, but a writer is still
    // refused.
    File shared1(path, File::OpenMode::kRead, File::Share::kDenyWrite);
    File shared2(path, File::OpenMode::kRead, File::Share::kDenyWrite);
    EXPECT_THROW(File(path, File::OpenMode::kReadWrite, File::Share::kDenyWrite), SharingViolation);
    shared1.Close();
    shared2.Close();
    // A file that does not exist counts as not locked.
    EXPECT_FALSE(IsFileLocked(path.string() + ".missing"));
    std::filesystem::remove(path);
}

TEST(ReplacingFile, OldFileStaysUntilCommit) {
    const std::filesystem::path dir = TempPath("replace");
    std::filesystem::create_directories(dir);
    const auto target = dir / "book.vdq";
    const auto write = [](const std::filesystem::path& path, const char* text) {
        File file(path, File::OpenMode::kCreate);
        file.Write(text, std::strlen(text));
    };
    const auto read = [](const std::filesystem::path& path) {
        File file(path, File::OpenMode::kRead);
        std::string text(file.GetLength(), '\0');
        file.Read(text.data(), text.size());
        return text;
    };
    write(target, "old");
    // An unusual mode, so the test can check that Commit keeps the old file's permissions.
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    {
        ReplacingFile replacing(target);
        replacing.GetFile().Write("half", 4);
    }  // abandoned: as a failed save
    // An abandoned replacement leaves the old content in place, just as a save that failed.
    EXPECT_EQ(read(target), "old");
    {
        ReplacingFile replacing(target);
        replacing.GetFile().Write("new", 3);
        // Before Commit, readers still see the old content.
        EXPECT_EQ(read(target), "old");
        replacing.Commit();
    }
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));

    const auto blocked = dir / "blocked";  // a non-empty folder cannot be replaced by a file
    std::filesystem::create_directories(blocked / "inside");
    {
        ReplacingFile replacing(blocked);
        EXPECT_THROW(replacing.Commit(), SystemError);
    }
    // After both an abandoned and a failed replacement, only the two original names remain in the
    // folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocked", "book.vdq"}));  // no temporary file left
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plat
