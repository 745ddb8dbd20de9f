// A small program the platform tests start as a child: it echoes its arguments, sleeps, exits with a
// code, or holds a named object until it is killed, as the first argument says.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "platform/base/named_object.h"
#include "platform/base/registry.h"
#include "platform/base/single_instance.h"

namespace {

// Tells the test on stdout that the object is held, then sleeps in pause until a signal ends the
// process, so the object stays held until the test kills the child.
void HoldForever()
{
    std::cout << "held\n" << std::flush;
    while (true)
        ::pause();
}

}  // namespace

int main(int argc, char** argv)
{
    // Started as the shell-open launcher: record the arguments in the file the test named.
    if (const char* record = std::getenv("PLAT_CHILD_RECORD")) {
        // Arguments are written zero-terminated. This check comes before any mode, so the launcher
        // role works whatever arguments the child is given.
        std::ofstream out(record, std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\0';
        return 0;
    }
    // Exit code 2 means there is no mode, or a mode with the wrong argument count, just as the
    // final return does.
    if (argc < 2)
        return 2;
    const std::string mode = argv[1];
    if (mode == "echo") {
        for (int i = 2; i < argc; ++i)
            std::cout << argv[i] << '\0';
        return 0;
    }
    if (mode == "exit" && argc == 3)
        return std::atoi(argv[2]);
    if (mode == "sleep" && argc == 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        return 0;
    }
    if (mode == "stderr" && argc == 3) {
        std::cerr << argv[2];
        return 3;
    }
    if (mode == "env" && argc == 3) {
        const char* value = std::getenv(argv[2]);
        std::cout << (value ? value : "<unset>");
        return 0;
    }
    if (mode == "cwd") {
        char buffer[4096];
        std::cout << (::getcwd(buffer, sizeof buffer) ? buffer : "");
        return 0;
    }
    if (mode == "copy-stdin") {
        std::cout << std::cin.rdbuf();
        return 0;
    }
    if (mode == "hold-mutex" && argc == 3) {
        plat::NamedMutex mutex = plat::NamedMutex::Create(argv[2]);
        mutex.Wait(plat::kInfiniteWait);
        HoldForever();
    }
    if (mode == "hold-semaphore" && argc == 3) {
        plat::NamedSemaphore semaphore = plat::NamedSemaphore::Create(argv[2], 1, 1);
        HoldForever();
    }
    // Exit code 4 reports that the named instance or event was not available, which keeps it apart
    // from the usage error 2.
    if (mode == "claim-instance" && argc == 3) {
        std::unique_ptr<plat::SingleInstance> instance = plat::SingleInstance::Claim(argv[2]);
        if (!instance)
            return 4;
        HoldForever();
    }
    if (mode == "set-event" && argc == 4) {
        std::optional<plat::NamedEvent> event = plat::NamedEvent::Open(argv[2]);
        if (!event)
            return 4;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
        event->Set();
        return 0;
    }
    // Each run sets count values named by the prefix plus an index and increments one shared
    // Counter each time. Several children running this at once show whether updates to one hive
    // are lost.
    if (mode == "registry-write" && argc == 4) {
        const plat::RegKey key = plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Race");
        const int count = std::atoi(argv[3]);
        for (int i = 0; i < count; ++i) {
            key.SetDword(std::string(argv[2]) + std::to_string(i), static_cast<std::uint32_t>(i));
            key.IncrementDword("Counter");
        }
        return 0;
    }
    return 2;
}
