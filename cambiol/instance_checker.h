// One interactive Cambiol per rate table: the first instance for a table takes the table's instance
// mark and listens for the others; a later one for the same table asks it to come to the front and
// ends. The mark is taken in one step (a lock), so two instances started together cannot both win.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace plat {
class SingleInstance;
}

class CInstanceChecker {
public:
    static constexpr const char* kActivate = "activate";

    // name: the table path given with /LOCAL, empty for none (the program's title stands in).
    explicit CInstanceChecker(const std::string& name);
    ~CInstanceChecker();

    // True when another instance holds the mark for this name.
    bool PreviousInstanceRunning();
    // Asks the running instance to bring its window to the front; false when none listens.
    bool ActivatePreviousInstance() const;
    // Takes the mark; false when another instance holds it.
    bool TrackFirstInstanceRunning();
    // The first instance: waits up to the time for a later one's request.
    std::optional<std::string> Receive(std::uint32_t milliseconds);
    // The listening socket, for the window's event loop; -1 without the mark.
    int Fd() const;

    const std::string& MarkName() const { return markName_; }

private:
    std::string markName_;
    std::unique_ptr<plat::SingleInstance> mark_;
};
