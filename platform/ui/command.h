// Commands: each command target (view, document, frame, application) keeps a table of command
// handlers and one of update handlers by command id. A command or an update request is offered to
// targets in the routing order; the first target whose table has the id takes it. CmdUI carries what
// an update handler decides for one menu item or tool-bar button.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ui {

// What update handlers set for one command's item: enabled, check (0, 1 or 2 = the third state),
// radio mark, text, and for menu items removal.
class CmdUI {
public:
    explicit CmdUI(int id, bool isMenuItem = false) : id_(id), menuItem_(isMenuItem) {}
    int Id() const { return id_; }
    bool IsMenuItem() const { return menuItem_; }

    void Enable(bool enable = true) { enabled_ = enable; enableChanged_ = true; }
    void SetCheck(int check = 1) { check_ = check; radio_ = false; }
    void SetRadio(bool on = true) { check_ = on ? 1 : 0; radio_ = true; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Menu items only: the item leaves its menu after the update pass.
    void RemoveItem() { removed_ = menuItem_; }

    bool Enabled() const { return enabled_; }
    bool EnableChanged() const { return enableChanged_; }
    int Check() const { return check_; }
    bool Radio() const { return radio_; }
    const std::optional<std::string>& Text() const { return text_; }
    bool Removed() const { return removed_; }

private:
    int id_;
    bool menuItem_;
    bool enabled_ = true;
    bool enableChanged_ = false;
    int check_ = 0;
    bool radio_ = false;
    std::optional<std::string> text_;
    bool removed_ = false;
};

// What a command target is asked: run the command, run its update handler, or only say whether a
// command handler exists.
enum class CmdMode { Execute, Update, Probe };

class CmdTarget {
public:
    CmdTarget() = default;
    virtual ~CmdTarget() = default;
    CmdTarget(const CmdTarget&) = delete;
    CmdTarget& operator=(const CmdTarget&) = delete;

    // The target's tables (its message map).
    void OnCommand(int id, std::function<void()> handler) { commands_[id] = std::move(handler); }
    // Ids first..last share one handler that receives the id.
    void OnCommandRange(int first, int last, std::function<void(int)> handler);
    void OnUpdateCommandUI(int id, std::function<void(CmdUI&)> handler) { updates_[id] = std::move(handler); }
    // Drops the command and update handlers of the id (a mode that ends takes its commands away).
    void RemoveHandlers(int id) {
        commands_.erase(id);
        updates_.erase(id);
    }

    // Offers the request along this target's route; answers true when some target took it. In Update
    // mode `ui` is the item to update; in the other modes it is null.
    virtual bool OnCmdMsg(int id, CmdMode mode, CmdUI* ui);

    // Updates one item through the route: the update handler when one exists, else (with
    // disableIfNoHandler) enabled exactly when a command handler exists, so that menu items and
    // buttons without a handler are disabled. Status panes keep their state instead.
    void UpdateCommandUI(CmdUI& ui, bool disableIfNoHandler = true);
    // Runs the command when its update, asked again just before, leaves it enabled. Answers whether it ran.
    bool ExecuteCommand(int id);

protected:
    // This target's own tables only.
    bool OwnCmdMsg(int id, CmdMode mode, CmdUI* ui);

private:
    struct Range {
        int first;
        int last;
        std::function<void(int)> handler;
    };
    std::map<int, std::function<void()>> commands_;
    std::vector<Range> ranges_;
    std::map<int, std::function<void(CmdUI&)>> updates_;
};

}  // namespace ui
