/*
 * Maps each error number declared in the header to its constant's name, for log lines and test
 * output. The returned names are string literals, so callers may keep the pointer, but must check
 * for nullptr before printing an unknown number.
 */
#include "vizadu/text/ui_errors.h"

namespace vizui {

const char* ErrorName(int error) {
    switch (error) {
        case 0: return "OK";
        case ERR_DATE_INVALID: return "ERR_DATE_INVALID";
        case ERR_DATE_OUTSIDE_PERIOD: return "ERR_DATE_OUTSIDE_PERIOD";
        case ERR_FOLDER_UNREACHABLE: return "ERR_FOLDER_UNREACHABLE";
        case ERR_FOLDER_CREATE_FILE: return "ERR_FOLDER_CREATE_FILE";
        case ERR_FOLDER_DELETE_FILE: return "ERR_FOLDER_DELETE_FILE";
        case ERR_FOLDER_CREATE_SUBDIR: return "ERR_FOLDER_CREATE_SUBDIR";
        case ERR_FOLDER_SUBDIR_FILE: return "ERR_FOLDER_SUBDIR_FILE";
        case ERR_FOLDER_SUBDIR_DELETE: return "ERR_FOLDER_SUBDIR_DELETE";
        case ERR_FOLDER_REMOVE_SUBDIR: return "ERR_FOLDER_REMOVE_SUBDIR";
        case ERR_FOLDER_WRITE_FILE: return "ERR_FOLDER_WRITE_FILE";
        case ERR_FOLDER_READ_FILE: return "ERR_FOLDER_READ_FILE";
        default: return nullptr;
    }
}

}  // namespace vizui
