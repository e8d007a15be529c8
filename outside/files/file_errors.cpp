/*
 * Turns a failed file operation into a FileError with a number and a Chinese text. from() first
 * reads the code as a Windows error, falls back on the portable std::errc conditions when that
 * decides nothing, and hands the resulting number to make(), which adds the description and the
 * system path. Callers that already know the number go to make() directly.
 */
#include "file_errors.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace files::errors {
namespace {

const char* description(int number) {
    switch (number) {
        case kBadArgument: return "无效的过程调用或参数";
        case kBadFileName: return "文件名或文件号错误";
        case kFileNotFound: return "文件未找到";
        case kFileExists: return "文件已存在";
        case kDiskFull: return "磁盘已满";
        case kPermission: return "没有权限";
        case kPathNotFound: return "路径未找到";
        // kAccess has no case of its own and takes this text, as does any number not listed, so
        // the result is never null.
        default: return "路径/文件访问错误";
    }
}

// MinGW's std::filesystem reports some failures as Windows error codes in the system category.
int windows_number(const std::error_code& ec, int missing) {
#ifdef _WIN32
    // 0 means undecided and sends from() on to the portable conditions. Codes of the generic
    // category, such as those of std::make_error_code, go that way.
    if (ec.category() != std::system_category()) return 0;
    switch (ec.value()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE: return missing;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return kPermission;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return kFileExists;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return kDiskFull;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME: return kBadFileName;
        default: return 0;
    }
#else
    (void)ec, (void)missing;
    return 0;
#endif
}

}  // namespace

FileError make(int number, std::string_view system_path) {
    std::string text = description(number);
    if (!system_path.empty()) {
        text += "：";
        text += system_path;
    }
    return FileError(number, std::move(text));
}

FileError from(const std::error_code& ec, std::string_view system_path, int missing) {
    int number = windows_number(ec, missing);
    if (number == 0) {
        // Comparing with std::errc goes through the code's own category, so an errno value in the
        // system category matches as well as a generic code.
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
            number = missing;
        } else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
                   ec == std::errc::read_only_file_system || ec == std::errc::device_or_resource_busy ||
                   ec == std::errc::text_file_busy) {
            number = kPermission;
        } else if (ec == std::errc::file_exists) {
            number = kFileExists;
        } else if (ec == std::errc::no_space_on_device) {
            number = kDiskFull;
        } else if (ec == std::errc::filename_too_long || ec == std::errc::invalid_argument ||
                   ec == std::errc::illegal_byte_sequence) {
            number = kBadFileName;
        } else {
            number = kAccess;
        }
    }
    return make(number, system_path);
}

}  // namespace files::errors
