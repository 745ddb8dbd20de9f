// Error numbers of the shared helpers. Functions return 0 or one of these string-table numbers; the
// text is the string of that number in the program's string table.
#pragma once

namespace vizui {

// Dates
inline constexpr int ERR_DATE_INVALID = 41001;         // the text is no valid date
inline constexpr int ERR_DATE_OUTSIDE_PERIOD = 41016;  // the date lies outside the accounting year

// Folders
inline constexpr int ERR_FOLDER_UNREACHABLE = 41295;    // the folder does not exist or cannot be entered
inline constexpr int ERR_FOLDER_CREATE_FILE = 41410;    // creating a file failed
inline constexpr int ERR_FOLDER_DELETE_FILE = 41411;    // deleting the created file failed
inline constexpr int ERR_FOLDER_CREATE_SUBDIR = 41412;  // creating a sub-folder failed
inline constexpr int ERR_FOLDER_SUBDIR_FILE = 41413;    // creating a file in the sub-folder failed
inline constexpr int ERR_FOLDER_SUBDIR_DELETE = 41414;  // deleting the file in the sub-folder failed
inline constexpr int ERR_FOLDER_REMOVE_SUBDIR = 41415;  // removing the sub-folder failed
inline constexpr int ERR_FOLDER_WRITE_FILE = 41416;     // writing the created file failed
inline constexpr int ERR_FOLDER_READ_FILE = 41417;      // reading the created file back failed

// The constant's name for an error number ("ERR_..."), "OK" for 0, or nullptr when the number is not
// one of these. Log lines and failing tests print it beside the number.
const char* ErrorName(int error);

}  // namespace vizui
