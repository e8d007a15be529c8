#pragma once
// A fault met while reading a workbook's bytes, with where it was met (the part, the element, the
// row or the byte offset) and why. It is the steps' sheet::WorkbookError already: its Chinese
// description and number come from the fault, so that every reader words the same fault alike.
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "outside/sheet/error.h"

namespace reading {

enum class Fault { NotAWorkbook, Damaged, PasswordProtected, TooLarge };

class ReadError : public sheet::WorkbookError {
public:
    // Either of `where` and `why` may be empty: "工作簿文件已损坏（xl/workbook.xml）：不是工作簿部件",
    // "工作簿文件已损坏：扇区链循环", "工作簿受密码保护，无法打开".
    ReadError(Fault fault, std::string where, std::string why);
    Fault fault() const { return fault_; }
    const std::string& where() const { return where_; }
    const std::string& why() const { return why_; }

private:
    Fault fault_;
    std::string where_, why_;
};

[[noreturn]] void fail(Fault fault, std::string_view where, std::string_view why);
[[noreturn]] void not_a_workbook(std::string_view why);
[[noreturn]] void damaged(std::string_view where, std::string_view why);
[[noreturn]] void too_large(std::string_view where, std::string_view why);

// Runs a reader and turns what a library lets escape into the same error: no memory is a workbook
// too large, any other exception (its text is English) a damaged one.
template <class Read>
auto with_read_errors(Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const sheet::WorkbookError&) {
        throw;
    } catch (const std::bad_alloc&) {
        fail(Fault::TooLarge, {}, "内存不足");
    } catch (const std::exception&) {
        fail(Fault::Damaged, {}, {});
    }
}

}  // namespace reading
