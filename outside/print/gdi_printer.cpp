// The default printer through GDI: the job's paper and orientation set in the printer's DEVMODE,
// each page painted at the printer's resolution from the corner of the paper.
#include <windows.h>

#include <winspool.h>

#include <cmath>
#include <memory>
#include <vector>

#include "default_printer.h"
#include "gdi_painter.h"
#include "paginate.h"
#include "outside/text/wide_text.h"

namespace print {

namespace {

std::optional<std::wstring> default_printer() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return std::nullopt;
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) return std::nullopt;
    name.resize(name.find(L'\0'));
    return name;
}

// Excel's paper codes are the DMPAPER codes; a size without one is given in tenths of a millimetre.
void set_paper(DEVMODEW& dm, const Document& doc) {
    const double portrait_w = std::min(doc.paper_width, doc.paper_height);
    const double portrait_h = std::max(doc.paper_width, doc.paper_height);
    dm.dmFields |= DM_ORIENTATION;
    dm.dmOrientation = doc.paper_width > doc.paper_height ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    for (int code = 1; code <= 118; ++code) {
        const auto size = paper_points(code);
        if (size && std::abs(size->first - portrait_w) < 1 && std::abs(size->second - portrait_h) < 1) {
            dm.dmFields |= DM_PAPERSIZE;
            dm.dmPaperSize = short(code);
            return;
        }
    }
    dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    dm.dmPaperWidth = short(std::lround(portrait_w / 72 * 254));
    dm.dmPaperLength = short(std::lround(portrait_h / 72 * 254));
}

// The printer's defaults with the document's paper; empty when the driver gives none.
std::vector<char> devmode_for(std::wstring& printer, const Document& doc) {
    HANDLE handle = nullptr;
    if (!OpenPrinterW(printer.data(), &handle, nullptr)) return {};
    std::vector<char> buffer;
    const LONG size = DocumentPropertiesW(nullptr, handle, printer.data(), nullptr, nullptr, 0);
    if (size > 0) {
        buffer.resize(std::size_t(size));
        auto* dm = reinterpret_cast<DEVMODEW*>(buffer.data());
        if (DocumentPropertiesW(nullptr, handle, printer.data(), dm, nullptr, DM_OUT_BUFFER) == IDOK) {
            set_paper(*dm, doc);
            if (DocumentPropertiesW(nullptr, handle, printer.data(), dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK)
                buffer.clear();
        } else {
            buffer.clear();
        }
    }
    ClosePrinter(handle);
    return buffer;
}

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

}  // namespace

std::optional<int> print_to_default_printer(const Document& doc, const std::string& job_name) {
    std::optional<std::wstring> printer = default_printer();
    if (!printer) return std::nullopt;
    if (doc.pages.empty()) return 0;
    const PrintFailure failed = printer_failed(text::narrow(*printer));
    std::vector<char> devmode = devmode_for(*printer, doc);
    const std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter> dc(CreateDCW(
        L"WINSPOOL", printer->c_str(), nullptr, devmode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(devmode.data())));
    if (!dc) throw failed;
    const std::wstring name = text::widen(job_name);
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name.c_str();
    if (StartDocW(dc.get(), &info) <= 0) throw failed;
    const auto abort_job = [&] {
        AbortDoc(dc.get());
        return failed;
    };
    // The printer's own dots; a printer with other dots across than down gets its pages in the
    // dots down, stretched across by the mapping.
    const int across = GetDeviceCaps(dc.get(), LOGPIXELSX), down = GetDeviceCaps(dc.get(), LOGPIXELSY);
    const double stretch = double(down) / across;
    // The pages are laid out from the paper's corner; the printer's dots start where it can print.
    const POINT origin{-int(std::lround(GetDeviceCaps(dc.get(), PHYSICALOFFSETX) * stretch)),
                       -GetDeviceCaps(dc.get(), PHYSICALOFFSETY)};
    for (const Page& page : doc.pages) {
        if (StartPage(dc.get()) <= 0) throw abort_job();
        if (across != down) {
            SetMapMode(dc.get(), MM_ANISOTROPIC);
            SetWindowExtEx(dc.get(), down, down, nullptr);
            SetViewportExtEx(dc.get(), across, down, nullptr);
        }
        paint_page(dc.get(), doc, page, down / 72.0, origin);
        if (EndPage(dc.get()) <= 0) throw abort_job();
    }
    if (EndDoc(dc.get()) <= 0) throw abort_job();
    return int(doc.pages.size());
}

}  // namespace print
