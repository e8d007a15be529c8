#pragma once
#include <new>
#include <stdexcept>

#include "outside/xls/read_error.h"

namespace xls {

template <class Reader>
sheet::Workbook with_workbook_errors(Reader&& read) {
    try {
        return read();
    } catch (const sheet::WorkbookError&) {
        throw;
    } catch (const ReadError& e) {
        throw to_workbook_error(e);
    } catch (const std::bad_alloc&) {
        throw to_workbook_error(ReadError(Fault::TooLarge, "内存不足"));
    } catch (const std::exception&) {
        throw to_workbook_error(ReadError(Fault::Damaged, ""));
    }
}

}  // namespace xls
