/*
 * Sends a laid-out document through Qt to the default printer or into a PDF file. Both ways build
 * the same page layout, open a QPainter on the device, and call paint_page for each page with the
 * device's dots per point and the place of the paper's corner. They return the number of pages and
 * throw a PrintFailure, prepared before painting starts, when a step fails.
 */
#include "outputs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "painter.h"

namespace print {

namespace {

QPageLayout layout_of(const Document& doc) {
    // The paper by its size, so that an A4 page is named A4 to the printer and in the PDF.
    const QSizeF portrait(std::min(doc.paper_width, doc.paper_height), std::max(doc.paper_width, doc.paper_height));
    // The size is given upright and the orientation apart: paper of 842 by 595 points becomes 595
    // by 842, landscape.
    QPageSize size(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, doc.paper_width > doc.paper_height ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

std::optional<int> print_to_default_printer(const Document& doc, const std::string& job_name) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // No default printer gives nullopt, which the caller can tell from the 0 of a document without
    // pages.
    if (info.isNull()) return std::nullopt;
    if (doc.pages.empty()) return 0;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(qs(job_name));
    // Full-page mode stays off; the printer keeps the margins it cannot print in, and the pages,
    // laid out from the paper's corner, are moved back by them.
    printer.setPageLayout(layout_of(doc));
    const double f = printer.resolution() / 72.0;
    const QRectF full = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRectF paint = printer.pageLayout().paintRectPixels(printer.resolution());
    // Painting starts at the printable area's corner, so the paper's corner lies at minus the
    // margins: with margins of 100 dots the origin is (-100, -100).
    const QPointF origin = full.topLeft() - paint.topLeft();
    const PrintFailure failed = printer_failed(info.printerName().toStdString());
    QPainter painter;
    if (!painter.begin(&printer)) throw failed;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        // begin has already opened the first page; newPage before it would put out a blank sheet.
        if (i > 0 && !printer.newPage()) throw failed;
        paint_page(painter, doc, doc.pages[i], f, origin);
    }
    // Ending the painter finishes the job, so errors that come up only then are looked for here.
    if (!painter.end() || printer.printerState() == QPrinter::Error) throw failed;
    return int(doc.pages.size());
}

int write_pdf(const Document& doc, const std::filesystem::path& path, const std::string& title) {
    // Returns before the writer exists, so a file already at `path` stays untouched.
    if (doc.pages.empty()) return 0;
    const std::u8string name = path.u8string();
    QPdfWriter writer(QString::fromUtf8(reinterpret_cast<const char*>(name.data()), qsizetype(name.size())));
    writer.setResolution(1200);
    writer.setPageLayout(layout_of(doc));
    writer.setTitle(qs(title));
    writer.setCreator(QStringLiteral("stocktake"));
    const PrintFailure failed = pdf_not_written(std::string(reinterpret_cast<const char*>(name.data()), name.size()));
    QPainter painter;
    if (!painter.begin(&writer)) throw failed;
    const double f = writer.resolution() / 72.0;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0 && !writer.newPage()) throw failed;
        // The layout has no margins, so the origin is the paper's own corner.
        paint_page(painter, doc, doc.pages[i], f, {});
    }
    if (!painter.end()) throw failed;
    return int(doc.pages.size());
}

}  // namespace print
