// libFuzzer: any bytes given to read_workbook open or give a WorkbookError; what opens is
// written back and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "outside/sheet/error.h"
#include "outside/xls/xls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        sheet::Workbook wb = xls::read_workbook(bytes);
        std::string again;
        try {
            again = xls::write_workbook(wb);
        } catch (const sheet::WorkbookError&) {
            return 0;  // more than .xls holds
        }
        xls::read_workbook(again);
    } catch (const sheet::WorkbookError&) {
    }
    return 0;
}
