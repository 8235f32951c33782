#include "docs/ReportPrint.h"
#include "docs/ReportRender.h"
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

QPageLayout sheetFor(const PreparedPage &page, Report::PrintScaling scaling)
{
    const QSizeF s = page.sizeMm();
    const bool landscape = s.width() > s.height();
    const QPageSize size = scaling == Report::PrintScaling::FitToA4
                               ? QPageSize(QPageSize::A4)
                               : QPageSize(QSizeF(std::min(s.width(), s.height()), std::max(s.width(), s.height())),
                                           QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace

void PrintPreparedDocument(const PreparedDocument &doc, QPrinter &printer, Report::PrintScaling scaling,
                           bool keepPrinterLayout)
{
    if (doc.isEmpty())
        throw ReportError(QStringLiteral("Nessuna pagina da stampare"));
    const int count = doc.pageCount();
    const int from = printer.fromPage() > 0 ? std::min(printer.fromPage(), count) : 1;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
    if (from > to)
        return;
    printer.setFullPage(true); // the template places everything on the whole sheet
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QPainter p;
    bool started = false;
    for (int c = 0; c < copies; ++c) {
        for (int i = from - 1; i < to; ++i) {
            const PreparedPage &page = doc.page(i);
            if (!keepPrinterLayout)
                printer.setPageLayout(sheetFor(page, scaling)); // takes effect on the next sheet
            if (!started) {
                if (!p.begin(&printer))
                    throw ReportError(QStringLiteral("Impossibile avviare la stampa"));
                started = true;
            } else if (!printer.newPage()) {
                p.end();
                throw ReportError(QStringLiteral("Errore durante la stampa"));
            }
            const double dpmm = printer.resolution() / 25.4;
            const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
            double scale = 1.0;
            QPointF origin(0, 0);
            if (scaling == Report::PrintScaling::FitToA4) {
                const QSizeF s = page.sizeMm() * dpmm;
                scale = std::min(sheet.width() / s.width(), sheet.height() / s.height());
                origin = QPointF((sheet.width() - s.width() * scale) / 2, (sheet.height() - s.height() * scale) / 2);
            }
            p.save();
            p.translate(origin);
            RenderReportPage(p, page, dpmm * scale);
            p.restore();
        }
    }
    if (!p.end())
        throw ReportError(QStringLiteral("Errore durante la stampa"));
}
