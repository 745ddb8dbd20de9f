// System error texts and the messages built on them.
#include "vizadu/text/system_messages.h"

#include <algorithm>
#include <cstring>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/res/resource.h"

namespace vizui {

std::string GetSystemErrorText(int error) {
    const char* text = strerrordesc_np(error);
    if (text == nullptr) return plat::FormatText(rc::LoadString(IDS_ERROR_NUMBER), {error});
    std::string out(text);
    out.resize(std::min(out.size(), out.find_first_of("\r\n")));
    return out + plat::FormatC("\r\n(%d)", error);
}

std::string FormatFolderError(int error, std::string_view folder) {
    return plat::FormatText(rc::LoadString(IDS_FOLDER_LINE), {std::string(folder)}) + "\r\n" + GetSystemErrorText(error);
}

std::string FormatCopyError(int error, std::string_view source, std::string_view destination) {
    return plat::FormatText(rc::LoadString(IDS_COPY_FILES), {std::string(source), std::string(destination)}) + "\r\n" +
           GetSystemErrorText(error);
}

}  // namespace vizui
