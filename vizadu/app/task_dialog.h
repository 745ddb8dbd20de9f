// A task dialog: a window with a title, a main instruction, a content text, a column of command links
// and a Close button. The command link clicked ends it with the link's id; Close and Escape with
// IDCANCEL. The dialog is built without a resource template, from what the caller describes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace vapp {

struct TaskLink {
    int id = 0;        // what the dialog answers when the link is clicked (not IDOK or IDCANCEL)
    std::string text;  // cp1252
};

struct TaskDialogText {
    std::string title;        // the window's title, cp1252
    std::string instruction;  // the main instruction, cp1252
    std::string content;      // below it; "\n" separates lines
    std::vector<TaskLink> links;
};

// The task dialog's controls: the instruction, the content, then each link at kFirstLinkControl + its
// position; Close is IDCANCEL.
inline constexpr int kTaskInstructionControl = 1000;
inline constexpr int kTaskContentControl = 1001;
inline constexpr int kFirstLinkControl = 1100;

class CTaskDialog : public ui::Dialog {
public:
    CTaskDialog(const TaskDialogText& task, ui::Window* owner);
    // The link's id, or IDCANCEL.
    int Run();

private:
    std::vector<TaskLink> links_;
};

}  // namespace vapp
