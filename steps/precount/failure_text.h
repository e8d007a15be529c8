#pragma once
// The description of the failure being handled, as the error reports show it after their lead
// text. Call only inside a catch block.
#include <new>
#include <stdexcept>
#include <string>

namespace steps::precount {

inline std::string failure_description() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "内存不足";
    } catch (const std::exception& e) {
        return e.what();  // files::FileError and sheet::WorkbookError carry their Chinese description
    } catch (...) {
        return "未知错误";
    }
}

}  // namespace steps::precount
