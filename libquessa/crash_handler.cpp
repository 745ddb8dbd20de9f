// Fatal-signal handler, crash report, dump and the hand-over to Faultpost. Everything the handler
// reads is prepared by InitCrashHandler in static storage; inside the handler only system calls and
// the allocation-free report writer run.
#include "libquessa/crash_handler.h"

#include "libquessa/crash_report_internal.h"
#include "libquessa/paths.h"
#include "libquessa/trace_file.h"
#include "libquessa/trace_file_internal.h"
#include "libquessa/version_info.h"
#include "platform/base/registry.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <new>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

using quessa::detail::ReportWriter;

namespace {

// Fixed-size text fields, filled at start-up by copy, JoinText or snprintf. The handler therefore
// only reads terminated strings and never formats or allocates to get them.
struct CrashContext {
    char language[12];
    char mainWindow[9];
    char application[260];
    char programPath[258];
    char programName[258];
    char programVersion[32];
    char lineCounts[24];
    char versionTitle[300];
    char crashMessage[256];
    char faultpost[512];
    char userName[199];
    char osVersion[96];
    int processors;
    long utcOffset;  // seconds east of UTC at start-up
    std::uint32_t lastCommand;
    std::uint32_t lastMessage;
    std::uintptr_t lastWParam;
    std::intptr_t lastLParam;
    char reportPath[260];
    char dumpPath[260];
    char fields[2048];
};

// Zero-initialised static storage, so faultpost stays empty until SetFaultpostProgram or
// InitCrashHandler fills it.
CrashContext g_context;
// exchange(false) lets exactly one crash, on any thread, write a report. Every later call sees
// false.
std::atomic<bool> g_firstCrash{true};
// Per thread. CrashGuard swaps its own name in and puts the previous one back.
thread_local const char* t_caller = "Global crash handler";

// Buffers the handler uses instead of the heap.
unsigned char g_copyBuffer[65536];
// readMaps keeps one byte for the terminator. Mappings beyond this buffer are cut off and never
// seen by the module lookups.
char g_mapsBuffer[256 * 1024];
// Raw storage for a placement-new ReportWriter, so the report writer needs no heap.
alignas(ReportWriter) unsigned char g_writerStorage[sizeof(ReportWriter)];
// The alternate stack the handler runs on. A SIGSEGV caused by an exhausted thread stack can still
// be reported from it.
alignas(16) unsigned char g_altStack[64 * 1024];
// Filled once by backtrace in CrashReportFilter. The same addresses go to the report's call stack
// and to the dump's frame lines.
void* g_frames[64];

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Cuts text to size - 1 characters and always terminates, because it goes through JoinText.
void copy(char* target, std::size_t size, const char* text) { quessa::detail::JoinText(target, size, {text}); }

// Uses the offset taken at start-up instead of localtime. A later change of the local offset is
// therefore not seen.
long long localNow() { return static_cast<long long>(std::time(nullptr)) + g_context.utcOffset; }

// Reads memory that may not be mapped; false instead of a fault.
bool readMemory(const void* address, void* out, std::size_t size) {
    // process_vm_readv on the process's own pid reports an unmapped source range as an error
    // instead of raising a signal. A short read also counts as failure.
    iovec local{out, size};
    iovec remote{const_cast<void*>(address), size};
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

void writeText(int fd, const char* text) {
    const ssize_t ignored = ::write(fd, text, std::strlen(text));
    (void)ignored;
}

// One line of /proc/self/maps.
struct MapLine {
    std::uint64_t start, end, offset;
    bool readable;
    const char* path;  // null for anonymous memory; not terminated, runs for pathLength
    std::size_t pathLength;
};

// The current mappings, read into g_mapsBuffer; answers the byte count.
std::size_t readMaps() {
    // A failed open leaves g_mapsBuffer untouched and returns 0. The callers then find no mapping.
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::size_t total = 0;
    for (;;) {
        // Reads until end of file or until the buffer is full. When the requested size reaches 0,
        // read returns 0 and the loop ends.
        const ssize_t n = ::read(fd, g_mapsBuffer + total, sizeof g_mapsBuffer - 1 - total);
        if (n <= 0)
            break;
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    g_mapsBuffer[total] = '\0';
    return total;
}

// Accepts lower-case hex digits only, which is what /proc/self/maps uses. It leaves p on the first
// character that is not a digit.
std::uint64_t parseHex(const char*& p) {
    std::uint64_t v = 0;
    for (;; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9')
            v = v * 16 + static_cast<std::uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v = v * 16 + static_cast<std::uint64_t>(c - 'a' + 10);
        else
            return v;
    }
}

// Walks the lines of g_mapsBuffer; false at the end.
bool nextMap(const char*& cursor, MapLine& line) {
    if (!*cursor)
        return false;
    const char* p = cursor;
    // Line layout is "start-end perms offset dev inode path". For "1000-3000 r-xp 00000000 08:01
    // 42 /lib/x.so" this gives start 0x1000, end 0x3000, readable, offset 0 and path "/lib/x.so".
    line.start = parseHex(p);
    ++p;
    line.end = parseHex(p);
    ++p;
    line.readable = *p == 'r';
    // Skips the four permission characters and the blank after them.
    p += 5;
    line.offset = parseHex(p);
    // Device and inode, then the path after the blanks.
    for (int field = 0; field < 2; ++field) {
        while (*p == ' ')
            ++p;
        while (*p && *p != ' ' && *p != '\n')
            ++p;
    }
    while (*p == ' ')
        ++p;
    const char* path = p;
    while (*p && *p != '\n')
        ++p;
    // Only names that begin with "/" count as files. Anonymous lines and bracketed names such as
    // "[stack]" get a null path.
    line.path = (p > path && *path == '/') ? path : nullptr;
    line.pathLength = line.path ? static_cast<std::size_t>(p - path) : 0;
    // The cursor moves past the newline. On the last unterminated line it stays on the terminator,
    // so the next call returns false.
    cursor = *p ? p + 1 : p;
    return true;
}

// The file name (after the last "/") of the module that holds the address, or "Unknown".
void writeModuleOf(ReportWriter& out, std::uint64_t address) {
    // Only the first mapping that holds the address and has a file path is used. "/lib/x.so" is
    // written as "x.so".
    const char* cursor = g_mapsBuffer;
    MapLine line{};
    while (nextMap(cursor, line)) {
        if (address >= line.start && address < line.end && line.path) {
            std::size_t at = line.pathLength;
            while (at > 0 && line.path[at - 1] != '/')
                --at;
            out.text(line.path + at, line.pathLength - at);
            return;
        }
    }
    out.text("Unknown");
}

// Returns the end of the mapping that holds sp. If no mapping holds it, sp itself is returned,
// which makes the stack length 0 and prints the stack-dump failure line.
std::uint64_t stackEnd(std::uint64_t sp) {
    const char* cursor = g_mapsBuffer;
    MapLine line{};
    while (nextMap(cursor, line))
        if (sp >= line.start && sp < line.end)
            return line.end;
    return sp;
}

#if defined(__x86_64__)
// known is false when there was no signal context, or on other architectures. writeContext and
// writeDump then leave the registers out.
struct Registers {
    std::uint64_t di, si, ax, bx, cx, dx, ip, bp, cs, flags, sp, ss, err;
    bool known;
};

Registers readRegisters(const void* context) {
    Registers r{};
    if (!context)
        return r;
    const auto* uc = static_cast<const ucontext_t*>(context);
    const greg_t* g = uc->uc_mcontext.gregs;
    // The order of the initialisers follows the fields. cs is the low 16 bits of the CSGSFS word
    // and ss its bits 48 to 63.
    r = {std::uint64_t(g[REG_RDI]), std::uint64_t(g[REG_RSI]), std::uint64_t(g[REG_RAX]), std::uint64_t(g[REG_RBX]),
         std::uint64_t(g[REG_RCX]), std::uint64_t(g[REG_RDX]), std::uint64_t(g[REG_RIP]), std::uint64_t(g[REG_RBP]),
         std::uint64_t(g[REG_CSGSFS]) & 0xFFFF, std::uint64_t(g[REG_EFL]), std::uint64_t(g[REG_RSP]),
         (std::uint64_t(g[REG_CSGSFS]) >> 48) & 0xFFFF, std::uint64_t(g[REG_ERR]), true};
    return r;
}
#else
struct Registers {
    std::uint64_t di, si, ax, bx, cx, dx, ip, bp, cs, flags, sp, ss, err;
    bool known;
};
// Off x86-64 every register reads as 0 and known stays false.
Registers readRegisters(const void*) { return Registers{}; }
#endif

void writeHeader(ReportWriter& out, const CrashInfo& crash, const Registers& regs, const char* caller) {
    // Without siginfo the code is 0, which picks the generic SIGILL, SIGBUS and SIGFPE
    // descriptions.
    const int code = crash.info ? crash.info->si_code : 0;
    const quessa::CrashDescription what = quessa::DescribeCrash(crash.signal, code);
    // For SIGSEGV this writes "caused an Access Violation (0xc0000005)", taken from DescribeCrash,
    // followed by the module that holds the instruction pointer.
    out.text(g_context.programPath).text(" caused ").text(what.text).text(" (0x").hex(what.code, 8).text(") \r\nin module ");
    writeModuleOf(out, regs.ip);
    out.text(" at ").hex(regs.cs, 4).text(":").hex(regs.ip, 8).text(".\r\n");

    out.text("\nModule: ").text(g_context.programName).text("  ");
    out.text("FileVer: ").text(g_context.programVersion).text("   ");
    out.text("ProdVer: ").text(g_context.programVersion).text("\r\n");
    out.text("Exefile: ").text(g_context.programPath).text(" ").text(g_context.programVersion).text("\r\n");

    // The full word in hex, then its low 16 bits in decimal. For example, 0x00010123 gives
    // "(291)".
    out.text("Raw command id: 0x").hex(g_context.lastCommand, 8).text(" (").dec(g_context.lastCommand & 0xFFFF).text(")\r\n");
    out.text("Last known Window Message: 0x").hex(g_context.lastMessage, 8);
    out.text(", wParam: 0x").hex(g_context.lastWParam, 8).text(", lParam: 0x").hex(std::uint64_t(g_context.lastLParam), 8);
    out.text("\r\n").text("Called from: ").text(caller).text("\r\n");
}

void writeSystem(ReportWriter& out) {
    out.text("Error occurred at ");
    quessa::detail::WriteDosTime(out, localNow());
    out.text(".\r\n");
    out.text(g_context.programPath).text(", run by ").text(g_context.userName).text(".\r\n");
    out.text("Operating system version:  ").text(g_context.osVersion).text(".\r\n");
    // The type number depends only on the pointer size: 8664 with 8-byte pointers, 586 otherwise.
    out.dec(g_context.processors).text(" processor(s), type ").dec(sizeof(void*) == 8 ? 8664 : 586).text(".\r\n");
    struct sysinfo si {};
    if (::sysinfo(&si) == 0) {
        // Rounds up to whole MiB. One byte gives 1, and exactly 2 GiB gives 2048.
        const auto mb = [&](unsigned long long units) {
            return static_cast<long long>((units * si.mem_unit + 1048575ULL) / 1048576ULL);
        };
        // For example, totalram 1000 and freeram 250 give 750 used and "75% memory in use". A zero
        // total prints 0.
        const unsigned long long used = si.totalram > si.freeram ? si.totalram - si.freeram : 0;
        out.dec(si.totalram ? static_cast<long long>(used * 100 / si.totalram) : 0).text("% memory in use.\r\n");
        out.dec(mb(si.totalram)).text(" MBytes physical memory.\r\n");
        out.dec(mb(si.freeram)).text(" MBytes physical memory free.\r\n");
        out.dec(mb(si.totalswap)).text(" MBytes paging file.\r\n");
        out.dec(mb(si.freeswap)).text(" MBytes paging file free.\r\n");
    }
    // User address space: the address-space limit, when the process has one.
    struct rlimit limit {};
    // The line appears only when an address-space limit is set. An unlimited limit prints nothing.
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        out.dec(static_cast<long long>((limit.rlim_cur + 1048575ULL) / 1048576ULL)).text(" MBytes user address space.\r\n");
}

void writeAccessViolation(ReportWriter& out, const CrashInfo& crash, const Registers& regs) {
    // Only a SIGSEGV with siginfo reports a fault address.
    if (crash.signal != SIGSEGV || !crash.info)
        return;
    // Bit 1 of the page-fault error code tells a write from a read.
    out.text((regs.err & 2) ? "Write to" : "Read from").text(" location ");
    out.hex(reinterpret_cast<std::uintptr_t>(crash.info->si_addr), 8).text(" caused an access violation.\r\n");
}

void writeContext(ReportWriter& out, const Registers& r) {
    out.text("\r\n").text("Context:\r\n");
    if (!r.known) {
        out.text("Registers unavailable.\r\n");
        return;
    }
    out.text("RDI:    0x").hex(r.di, 16).text("    RSI: 0x").hex(r.si, 16).text("  RAX:   0x").hex(r.ax, 16).text("\r\n");
    out.text("RBX:    0x").hex(r.bx, 16).text("    RCX: 0x").hex(r.cx, 16).text("  RDX:   0x").hex(r.dx, 16).text("\r\n");
    out.text("RIP:    0x").hex(r.ip, 16).text("    RBP: 0x").hex(r.bp, 16).text("  SegCs: 0x").hex(r.cs, 8).text("\r\n");
    out.text("EFlags: 0x").hex(r.flags, 8).text("    RSP: 0x").hex(r.sp, 16).text("  SegSs: 0x").hex(r.ss, 8).text("\r\n");

    out.text("\r\nBytes at EIP:\r\n");
    for (int i = 0; i < 16; ++i) {
        unsigned char byte = 0;
        if (readMemory(reinterpret_cast<const void*>(r.ip + i), &byte, 1))
            out.hex(byte, 2).text(" ");
        else
            out.text("?? ");
    }

    out.text("\r\n\r\nStack:\r\n");
    const std::uint64_t end = stackEnd(r.sp);
    // The dump runs from sp to the end of its mapping, capped at 12288 bytes. With sp 0x1000 and
    // end 0x2000 it is 4096 bytes. The cap keeps the read inside the 65536-byte g_copyBuffer.
    const std::uint64_t last = (end - r.sp) < 12288 ? end : r.sp + 12288;
    const std::size_t length = static_cast<std::size_t>(last - r.sp);
    if (length > 0 && readMemory(reinterpret_cast<const void*>(r.sp), g_copyBuffer, length))
        quessa::detail::WriteStackLines(out, r.sp, g_copyBuffer, length);
    else
        out.text("Exception encountered during stack dump.\r\n");
    out.text("\r\n");
}

// backtrace_symbols_fd writes straight to the file without allocating.
void writeCallStack(ReportWriter& out, int frames) {
    out.text("Call stack:\r\n");
    // backtrace_symbols_fd writes to the descriptor directly. Flushing first keeps the buffered
    // heading ahead of the frame lines in the file.
    out.flush();
    backtrace_symbols_fd(g_frames, frames, out.fd());
    out.text("\r\n");
}

// Each file-backed mapping that begins an ELF image, in address order.
void writeModules(ReportWriter& out) {
    const char* cursor = g_mapsBuffer;
    MapLine line{};
    std::uint64_t lastBase = 0;
    int number = 1;
    while (nextMap(cursor, line)) {
        // A module starts at a named, readable mapping with file offset 0, above the last module's
        // base. Later pieces of an image already counted have a nonzero offset and fail the offset
        // test.
        if (!line.path || line.offset != 0 || !line.readable || line.start <= lastBase)
            continue;
        unsigned char magic[4];
        // Needs the four-byte ELF magic at the mapping's start. Mapped data files with offset 0
        // are dropped here.
        if (!readMemory(reinterpret_cast<const void*>(line.start), magic, 4) ||
            std::memcmp(magic, "\x7f" "ELF", 4) != 0)
            continue;
        // The image runs over the following mappings of the same file.
        std::uint64_t imageEnd = line.end;
        // Scans a copy of the cursor, so the outer loop still visits these lines. Only directly
        // following lines with the same path extend the image size.
        const char* scan = cursor;
        MapLine next{};
        while (nextMap(scan, next) && next.path && next.pathLength == line.pathLength &&
               std::memcmp(next.path, line.path, line.pathLength) == 0)
            imageEnd = next.end;
        lastBase = line.start;

        char name[512];
        // The path is cut to 511 characters so it fits the terminated name buffer.
        const std::size_t n = line.pathLength < sizeof name - 1 ? line.pathLength : sizeof name - 1;
        std::memcpy(name, line.path, n);
        name[n] = '\0';
        struct stat st {};
        // If stat fails, the time stamp, file size and file time are reported as 0 or left empty.
        const bool onDisk = ::stat(name, &st) == 0;

        out.text("Module ").dec(number++).text("\r\n").text(name).text("\r\n");
        out.text("Image Base: 0x").hex(line.start, 8).text("  Image Size: 0x").hex(imageEnd - line.start, 8).text("\r\n");
        out.text("Checksum:   0x").hex(0, 8).text("  Time Stamp: 0x").hex(onDisk ? std::uint64_t(st.st_mtime) : 0, 8).text("\r\n");
        // dec pads with blanks on the right, up to 10 characters.
        out.text("File Size:  ").dec(onDisk ? st.st_size : 0, 10).text("  File Time:  ");
        if (onDisk)
            quessa::detail::WriteDosTime(out, static_cast<long long>(st.st_mtime) + g_context.utcOffset);
        out.text("\r\n").text("Version Information:\r\n");
        const bool self = std::strcmp(name, g_context.programPath) == 0;
        out.text("   Company:    ").text(self ? "Corvant SA" : "").text("\r\n");
        out.text("   Product:    ").text(self ? g_context.application : "").text("\r\n");
        out.text("   FileDesc:   ").text(self ? g_context.application : "").text("\r\n");
        out.text("   FileVer:    ").text(self ? g_context.programVersion : "0.0.0.0").text("\r\n");
        out.text("   ProdVer:    ").text(self ? g_context.programVersion : "0.0.0.0").text("\r\n");
        out.text("\r\n");
    }
}

// The run's trace file, appended unchanged.
void appendTrace(int fd) {
    // Nothing is appended when no trace file name is set or the file cannot be opened.
    const char* name = quessa::detail::traceState().fileName;
    if (!name[0])
        return;
    const int in = ::open(name, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    for (;;) {
        const ssize_t n = ::read(in, g_copyBuffer, sizeof g_copyBuffer);
        if (n <= 0)
            break;
        // Handles partial writes. If a write fails, the rest of that chunk is dropped and reading
        // goes on.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(fd, g_copyBuffer + done, static_cast<std::size_t>(n - done));
            if (w <= 0)
                break;
            done += w;
        }
    }
    ::close(in);
}

// The dump: a text of our own (one "key value" per line): signal, fault address, caller, every
// general register, the call-stack addresses and the modules; never heap contents.
void writeDump(int fd, const CrashInfo& crash, const Registers& regs, const char* caller, int frames) {
    // The dump uses its own ReportWriter on the stack, separate from the one in g_writerStorage.
    // Every record is one lower-case key and its value per line, and "end" closes the dump.
    ReportWriter out(fd);
    out.text("CORVANT-CRASH-DUMP 1\n");
    out.text("signal ").dec(crash.signal).text("\ncode ").dec(crash.info ? crash.info->si_code : 0);
    out.text("\naddress 0x").hex(crash.info ? reinterpret_cast<std::uintptr_t>(crash.info->si_addr) : 0, 16);
    out.text("\ncaller ").text(caller).text("\n");
    if (regs.known) {
        // The names follow the field order of Registers, so names[i] labels values[i].
        const char* const names[] = {"rdi", "rsi", "rax", "rbx", "rcx", "rdx", "rip", "rbp", "cs", "eflags", "rsp", "ss", "err"};
        const std::uint64_t values[] = {regs.di, regs.si, regs.ax, regs.bx, regs.cx, regs.dx, regs.ip,
                                        regs.bp, regs.cs, regs.flags, regs.sp, regs.ss, regs.err};
        for (int i = 0; i < 13; ++i)
            out.text("register ").text(names[i]).text(" 0x").hex(values[i], 16).text("\n");
    }
    for (int i = 0; i < frames; ++i)
        out.text("frame 0x").hex(reinterpret_cast<std::uintptr_t>(g_frames[i]), 16).text("\n");
    // Unlike writeModules, every mapping with a file path is listed, with its range and offset.
    const char* cursor = g_mapsBuffer;
    MapLine line{};
    while (nextMap(cursor, line)) {
        if (!line.path)
            continue;
        out.text("module 0x").hex(line.start, 16).text("-0x").hex(line.end, 16).text(" 0x").hex(line.offset, 8).text(" ");
        out.text(line.path, line.pathLength).text("\n");
    }
    out.text("end\n");
    out.flush();
}

int createReportFile(const char* path) {
    // Truncates any file of the same name, opens it for the owner only (0600), and writes
    // synchronously.
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_SYNC, 0600);
}

// Starts Faultpost in the diagnostics folder with the nine fields as one argument and waits for it.
bool runFaultpost() {
    // A failed fork counts as not started, so the crash message is printed instead.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The child changes to the diagnostics folder, then replaces itself with the reporter.
        // _exit(127) marks a failed execv.
        if (::chdir(quessa::detail::traceState().folder) != 0) {
            // Faultpost works with full paths; the folder is only its working place.
        }
        // argv[1] is the whole "|"-joined field text as a single argument.
        char* const argv[] = {g_context.faultpost, g_context.fields, nullptr};
        ::execv(g_context.faultpost, argv);
        ::_exit(127);
    }
    int status = 0;
    // Retries only when waitpid was interrupted by a signal.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit status 127 counts as not started, whether execv failed or the reporter itself exited
    // with 127.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

void appendField(char*& at, const char* end, const char* text) {
    // Stops at end, which sits one byte before the buffer's end, so the terminator always fits.
    while (*text && at < end)
        *at++ = *text++;
}

void buildFields() {
    char* at = g_context.fields;
    const char* end = g_context.fields + sizeof g_context.fields - 1;
    // The nine fields in order: language, main window, application, program path, report, dump, an
    // empty seventh field, version title and line counts. The empty field shows up as "||" in the
    // text.
    const char* parts[] = {g_context.language, g_context.mainWindow, g_context.application, g_context.programPath,
                           g_context.reportPath, g_context.dumpPath, "", g_context.versionTitle, g_context.lineCounts};
    for (int i = 0; i < 9; ++i) {
        if (i > 0)
            appendField(at, end, "|");
        appendField(at, end, parts[i]);
    }
    *at = '\0';
}

void onFatalSignal(int signal, siginfo_t* info, void* context) {
    // CrashReportFilter returns only when this crash is not reported: a later crash, or a report
    // that could not be created. Otherwise it ends the process.
    const CrashInfo crash{signal, info, context};
    CrashReportFilter(crash, t_caller);
    // Not handled (a second crash, or no report): the default action ends the process.
    struct sigaction fallback {};
    // Back to the default action. For a fault, returning re-runs the faulting instruction, which
    // then ends the process. SIGABRT is raised again explicitly.
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    if (signal == SIGABRT)
        ::raise(SIGABRT);
}

void installHandlers() {
    // Handlers and the alternate stack are set up at most once per process.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The first call loads what backtrace needs, so that the handler never loads a library.
    backtrace(g_frames, 1);
    stack_t alt{};
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof g_altStack;
    ::sigaltstack(&alt, nullptr);
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    // SA_SIGINFO supplies siginfo and the ucontext. SA_ONSTACK switches to g_altStack where it is
    // set.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    // One handler serves all five signals. sa_mask is empty, so no other signals are blocked while
    // it runs.
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

void ensureKeepLogsValue() {
    // Opens or creates the key. It writes 0 only when KeepLogs is absent, so an existing setting
    // is kept.
    try {
        const plat::RegKey debug = plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Debug");
        if (!debug.QueryValue("KeepLogs"))
            debug.SetDword("KeepLogs", 0);
    } catch (const std::exception&) {
        // The value only adds a way to keep traces; its absence reads as "do not keep".
    }
}

}  // namespace

void InitCrashHandler(const char* makerFolder, const char* applicationName, const char* languageCode,
                      std::uintptr_t mainWindow, int tailCount, int headCount, const char* versionTitle) {
    // The diagnostics folder is set first. Its trace state later provides the folder for report
    // names and the reporter's working folder.
    SetDiagnosticsFolder(makerFolder, applicationName);
    copy(g_context.application, sizeof g_context.application, applicationName);
    copy(g_context.language, sizeof g_context.language, languageCode);

    char self[1024];
    // readlink does not terminate its result. The length check also makes sure the path fits
    // programPath uncut.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof g_context.programPath) {
        self[n] = '\0';
        copy(g_context.programPath, sizeof g_context.programPath, self);
        copy(g_context.programName, sizeof g_context.programName, GetFileNamePart(self).c_str());
        const std::array<std::uint16_t, 4>& version = CVersionInfo().GetFileVersion();
        std::snprintf(g_context.programVersion, sizeof g_context.programVersion, "%d.%d.%d.%d", version[0],
                      version[1], version[2], version[3]);
    } else {
        copy(g_context.programPath, sizeof g_context.programPath, "Unknown");
        copy(g_context.programName, sizeof g_context.programName, "Unknown");
        g_context.programVersion[0] = '\0';
    }
    // Eight hex digits of the low 32 bits; a mainWindow of 0 gives "00000000".
    std::snprintf(g_context.mainWindow, sizeof g_context.mainWindow, "%08x", static_cast<unsigned>(mainWindow));
    // The head count comes first, then the tail count, for example "10,20".
    std::snprintf(g_context.lineCounts, sizeof g_context.lineCounts, "%d,%d", headCount, tailCount);
    if (versionTitle)
        copy(g_context.versionTitle, sizeof g_context.versionTitle, versionTitle);

    // Facts the handler cannot safely ask for later.
    const passwd* user = ::getpwuid(::getuid());
    copy(g_context.userName, sizeof g_context.userName, user && user->pw_name ? user->pw_name : "Unknown");
    utsname system {};
    unsigned major = 0, minor = 0, build = 0;
    // "5.15.0-x" gives "5.15.0 platformID = 0". If the release does not start with a number,
    // osVersion stays empty.
    if (::uname(&system) == 0 && std::sscanf(system.release, "%u.%u.%u", &major, &minor, &build) >= 1)
        std::snprintf(g_context.osVersion, sizeof g_context.osVersion, "%u.%u.%u platformID = %u", major, minor, build, 0u);
    g_context.processors = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    g_context.utcOffset = local.tm_gmtoff;
    // A path set earlier with SetFaultpostProgram is kept. Otherwise "faultpost" in the module
    // folder is used.
    if (!g_context.faultpost[0])
        copy(g_context.faultpost, sizeof g_context.faultpost, (GetModuleDir() + "faultpost").c_str());

    // Handlers are installed only after the context is complete, so a crash never sees half-filled
    // fields.
    installHandlers();
    ensureKeepLogsValue();
}

void SetCrashMessage(const char* text) { copy(g_context.crashMessage, sizeof g_context.crashMessage, text); }

// Reported in hex and as its low 16 bits in decimal.
void SetLastCommandId(std::uint32_t commandWord) { g_context.lastCommand = commandWord; }

// Plain stores. The handler prints whatever the last call left here.
void SetLastWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    g_context.lastMessage = message;
    g_context.lastWParam = wParam;
    g_context.lastLParam = lParam;
}

int CrashReportFilter(const CrashInfo& crash, const char* callerName) {
    // A crash after the first one returns 0 at once, without writing anything.
    if (!g_firstCrash.exchange(false))
        return 0;
    auto& trace = quessa::detail::traceState();
    // One time stamp serves both file names, so the .txt and .dmp of a crash share it.
    quessa::detail::FormatTimeStamp(trace.timeStamp, localNow());
    quessa::detail::JoinText(g_context.reportPath, sizeof g_context.reportPath,
                             {trace.folder, "/CrashData ", trace.timeStamp, ".txt"});
    const int report = createReportFile(g_context.reportPath);
    if (report < 0) {
        writeText(2, "Error creating exception report\r\n");
        return 0;
    }
    // The stack is captured before any other work. At most 64 frames are kept, and the handler's
    // own frames are included.
    const int frames = backtrace(g_frames, sizeof g_frames / sizeof g_frames[0]);
    // The mappings are read once and shared by the module names, stack bounds, module list and
    // dump.
    readMaps();
    const Registers regs = readRegisters(crash.context);

    // Placement new into static storage, so no heap is touched.
    ReportWriter* out = new (g_writerStorage) ReportWriter(report);
    writeHeader(*out, crash, regs, callerName);
    writeSystem(*out);
    writeAccessViolation(*out, crash, regs);
    writeContext(*out, regs);
    writeCallStack(*out, frames);
    writeModules(*out);
    // The report text is flushed before the trace is appended through the raw descriptor, which
    // keeps the order.
    out->flush();
    appendTrace(report);
    ::close(report);

    quessa::detail::JoinText(g_context.dumpPath, sizeof g_context.dumpPath,
                             {trace.folder, "/CrashData ", trace.timeStamp, ".dmp"});
    const int dump = createReportFile(g_context.dumpPath);
    // If the dump cannot be created it is skipped. The report still goes to the reporter.
    if (dump >= 0) {
        writeDump(dump, crash, regs, callerName, frames);
        ::close(dump);
    }

    // Built only here, after the report and dump paths are known.
    buildFields();
    if (!runFaultpost()) {
        writeText(2, g_context.crashMessage);
        writeText(2, "\n");
    }
    ::_exit(1);
}

namespace quessa {

// Cut to 511 characters. Setting it before InitCrashHandler keeps the default from replacing it.
void SetFaultpostProgram(const std::string& path) { copy(g_context.faultpost, sizeof g_context.faultpost, path.c_str()); }

// Restoring the saved name in the destructor gives nested guards back the outer name. This works
// only when guards end in reverse order.
CrashGuard::CrashGuard(const char* callerName) : m_previous(t_caller) { t_caller = callerName; }

CrashGuard::~CrashGuard() { t_caller = m_previous; }

CrashDescription DescribeCrash(int signal, int signalCode) {
    switch (signal) {
    case SIGSEGV:
        return {0xC0000005, "an Access Violation"};
    case SIGILL:
        // ILL_PRVOPC and ILL_PRVREG count as privileged. Any other code, including 0, counts as
        // illegal.
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? CrashDescription{0xC0000096, "a Privileged Instruction"}
                                                                     : CrashDescription{0xC000001D, "an Illegal Instruction"};
    case SIGBUS:
        // Only BUS_ADRALN gives misalignment. Every other SIGBUS code gives the in-page error.
        return signalCode == BUS_ADRALN ? CrashDescription{0x80000002, "a Datatype Misalignment"}
                                        : CrashDescription{0xC0000006, "an In Page Error"};
    case SIGFPE:
        // An unlisted SIGFPE code gives code 0 with the unknown text.
        switch (signalCode) {
        case FPE_INTDIV: return {0xC0000094, "an Integer Divide by Zero"};
        case FPE_INTOVF: return {0xC0000095, "an Integer Overflow"};
        case FPE_FLTDIV: return {0xC000008E, "a Float Divide by Zero"};
        case FPE_FLTOVF: return {0xC0000091, "a Float Overflow"};
        case FPE_FLTUND: return {0xC0000093, "a Float Underflow"};
        case FPE_FLTRES: return {0xC000008F, "a Float Inexact Result"};
        case FPE_FLTINV: return {0xC0000090, "a Float Invalid Operation"};
        case FPE_FLTSUB: return {0xC000008C, "a Array Bounds Exceeded"};
        default: return {0, "an Unknown exception type"};
        }
    case SIGABRT:
        // abort() ends an uncaught C++ exception as well as a failed runtime check.
        return {0xE06D7363, "a Runtime Library Exception"};
    default:
        return {0, "an Unknown exception type"};
    }
}

}  // namespace quessa
