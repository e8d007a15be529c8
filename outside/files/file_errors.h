#pragma once
// FileError with the numbers and Chinese descriptions of the run-time errors staff meet in Office
// on Windows (53 文件未找到, 76 路径未找到, ...), each followed by the system path it concerns.
#include <string_view>
#include <system_error>

#include "files.h"

namespace files::errors {

inline constexpr int kBadArgument = 5;     // 无效的过程调用或参数
inline constexpr int kBadFileName = 52;    // 文件名或文件号错误
inline constexpr int kFileNotFound = 53;   // 文件未找到
inline constexpr int kFileExists = 58;     // 文件已存在
inline constexpr int kDiskFull = 61;       // 磁盘已满
inline constexpr int kPermission = 70;     // 没有权限
inline constexpr int kAccess = 75;         // 路径/文件访问错误
inline constexpr int kPathNotFound = 76;   // 路径未找到
inline constexpr int kTooLarge = 1007;     // larger than the reader takes (the number a workbook too large has)

FileError make(int number, std::string_view system_path);
// The error of a failed operation: a missing target gives `missing` (53 for files, 76 for
// folders), the rest by kind.
FileError from(const std::error_code& ec, std::string_view system_path, int missing);

}  // namespace files::errors
