#include "platform/PrintPreview.h"
#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {
std::unique_ptr<PrintPreviewService> &serviceSlot()
{
    static std::unique_ptr<PrintPreviewService> s = std::make_unique<PrintPreviewService>();
    return s;
}
} // namespace

void PrintPreviewService::preview(const PrintJob &job, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(job.layout);
    printer.setDocName(job.title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Anteprima di stampa"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&job](QPrinter *p) {
        if (job.render)
            job.render(p);
    });
    dialog.exec();
}

PrintPreviewService &printPreviewService() { return *serviceSlot(); }

void setPrintPreviewService(std::unique_ptr<PrintPreviewService> service)
{
    serviceSlot() = service ? std::move(service) : std::make_unique<PrintPreviewService>();
}

bool WritePrintJobPdf(const PrintJob &job, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(job.title);
        writer.setCreator(QStringLiteral("PLUVEX"));
        writer.setPageLayout(job.layout);
        if (job.render)
            job.render(&writer);
    }
    file.close();
    return file.error() == QFileDevice::NoError;
}
