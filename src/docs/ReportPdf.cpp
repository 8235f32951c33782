#include "docs/ReportPdf.h"
#include "core/Settings.h"
#include "docs/ReportRender.h"
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QTimeZone>
#include <QXmlStreamWriter>
#include <cmath>

namespace {

PdfExportSettings *g_registered = nullptr;

// Resolution of the PDF's drawing units; positions are kept to a thirtieth of a millimetre.
constexpr int kPdfDpi = 720;

QString pdfDate(const QDateTime &t)
{
    const int offset = t.offsetFromUtc();
    const int m = std::abs(offset) / 60;
    return t.toString(QStringLiteral("'D:'yyyyMMddHHmmss")) + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1'%2'").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// A PDF text string: UTF-16BE in hex, so no character needs escaping.
QByteArray pdfString(const QString &s)
{
    QByteArray out = "<FEFF";
    for (QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

QByteArray xmpMetadata(const PdfExportSettings &s, const QDateTime &now)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("begin=\"") + QChar(0xFEFF) +
                                                                QStringLiteral("\" id=\"W5M0MpCehiHzreSzNTczkc9d\""));
    w.writeStartElement(QStringLiteral("x:xmpmeta"));
    w.writeAttribute(QStringLiteral("xmlns:x"), QStringLiteral("adobe:ns:meta/"));
    w.writeStartElement(QStringLiteral("rdf:RDF"));
    w.writeAttribute(QStringLiteral("xmlns:rdf"), QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"));
    w.writeStartElement(QStringLiteral("rdf:Description"));
    w.writeAttribute(QStringLiteral("rdf:about"), QString());
    w.writeAttribute(QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"));
    w.writeAttribute(QStringLiteral("xmlns:pdf"), QStringLiteral("http://ns.adobe.com/pdf/1.3/"));
    w.writeAttribute(QStringLiteral("xmlns:xmp"), QStringLiteral("http://ns.adobe.com/xap/1.0/"));
    w.writeStartElement(QStringLiteral("dc:creator"));
    w.writeStartElement(QStringLiteral("rdf:Seq"));
    w.writeTextElement(QStringLiteral("rdf:li"), s.author);
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("dc:description"));
    w.writeStartElement(QStringLiteral("rdf:Alt"));
    w.writeStartElement(QStringLiteral("rdf:li"));
    w.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    w.writeCharacters(s.subject);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("xmp:CreatorTool"), s.creator);
    w.writeTextElement(QStringLiteral("xmp:CreateDate"), now.toString(Qt::ISODate));
    w.writeTextElement(QStringLiteral("pdf:Producer"), s.producer);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end=\"w\""));
    return out;
}

qsizetype lastMatch(const QByteArray &pdf, const QRegularExpression &re, QRegularExpressionMatch &found)
{
    qsizetype at = -1;
    auto it = re.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        found = it.next();
        at = found.capturedStart();
    }
    return at;
}

// Adds an incremental update to the writer's output: a document information dictionary
// with every field of the settings (the writer itself knows only title and creator),
// and the catalogue again with the viewer preferences.
QByteArray withDocumentInfo(QByteArray pdf, const PdfExportSettings &s, const QDateTime &now)
{
    QRegularExpressionMatch m;
    if (lastMatch(pdf, QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")), m) < 0)
        throw ReportError(QStringLiteral("Documento PDF non valido"));
    const QByteArray prevXref = m.captured(1).toLatin1();
    if (lastMatch(pdf, QRegularExpression(QStringLiteral("trailer\\s*<<([\\s\\S]*?)>>")), m) < 0)
        throw ReportError(QStringLiteral("Documento PDF non valido"));
    const QString trailer = m.captured(1);
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R")).match(trailer);
    if (!size.hasMatch() || !root.hasMatch())
        throw ReportError(QStringLiteral("Documento PDF non valido"));
    const int infoObj = size.captured(1).toInt();
    const int rootObj = root.captured(1).toInt();

    QList<QPair<int, qsizetype>> entries;
    if (!pdf.endsWith('\n'))
        pdf += '\n';
    if (s.centerWindow) {
        const QRegularExpression catRe(
            QStringLiteral("(?:^|\\s)%1\\s+0\\s+obj\\s*<<([\\s\\S]*?)>>\\s*endobj").arg(rootObj));
        const auto cat = catRe.match(QString::fromLatin1(pdf));
        if (cat.hasMatch() && !cat.captured(1).contains(QLatin1Char('<'))) {
            entries.append({rootObj, pdf.size()});
            pdf += QByteArray::number(rootObj) + " 0 obj\n<<" + cat.captured(1).toLatin1() +
                   " /ViewerPreferences << /CenterWindow true >> >>\nendobj\n";
        }
    }
    entries.append({infoObj, pdf.size()});
    pdf += QByteArray::number(infoObj) + " 0 obj\n<<\n";
    if (!s.subject.isEmpty())
        pdf += "/Subject " + pdfString(s.subject) + '\n';
    if (!s.author.isEmpty())
        pdf += "/Author " + pdfString(s.author) + '\n';
    if (!s.creator.isEmpty())
        pdf += "/Creator " + pdfString(s.creator) + '\n';
    if (!s.producer.isEmpty())
        pdf += "/Producer " + pdfString(s.producer) + '\n';
    pdf += "/CreationDate (" + pdfDate(now).toLatin1() + ")\n>>\nendobj\n";

    const qsizetype xref = pdf.size();
    pdf += "xref\n";
    for (const auto &e : entries)
        pdf +=
            QByteArray::number(e.first) + " 1\n" + QByteArray::number(e.second).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(infoObj + 1) + " /Root " + QByteArray::number(rootObj) +
           " 0 R /Info " + QByteArray::number(infoObj) + " 0 R /Prev " + prevXref + " >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QPageLayout layoutOf(const PreparedPage &page)
{
    const QSizeF s = page.sizeMm();
    const QPageSize size(QSizeF(std::min(s.width(), s.height()), std::max(s.width(), s.height())),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, s.width() > s.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace

PdfExportSettings::PdfExportSettings()
    : subject(QStringLiteral("FastReport PDF export")), author(QStringLiteral("ORVEL - Ostrana")),
      creator(QStringLiteral("ORVEL - Ostrana")),
      producer(OpenSettings(QStringLiteral("\\ORVEL\\PLUVEX\\Web"))
                   ->value(QStringLiteral("MakerAddress"), QStringLiteral("www.orvel.it"))
                   .toString())
{
}

PdfExportSettings &ReportPdfExportSettings()
{
    static PdfExportSettings fallback;
    return g_registered ? *g_registered : fallback;
}

void SetReportPdfExportSettings(PdfExportSettings *settings) { g_registered = settings; }

QByteArray RenderReportPdf(const PreparedDocument &doc, const PdfExportSettings &settings)
{
    if (doc.isEmpty())
        throw ReportError(QStringLiteral("Nessuna pagina da esportare"));
    const QDateTime now = QDateTime::currentDateTime();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDpi);
        writer.setCreator(settings.creator);
        writer.setDocumentXmpMetadata(xmpMetadata(settings, now));
        writer.setPageLayout(layoutOf(doc.page(0)));
        QPainter p;
        if (!p.begin(&writer))
            throw ReportError(QStringLiteral("Impossibile creare il documento PDF"));
        const double dpmm = kPdfDpi / 25.4;
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0) {
                writer.setPageLayout(layoutOf(doc.page(i)));
                writer.newPage();
            }
            RenderReportPage(p, doc.page(i), dpmm);
        }
        p.end();
    }
    return withDocumentInfo(buffer.data(), settings, now);
}

void ExportReportPdf(const PreparedDocument &doc, const QString &path, PdfExportSettings &settings)
{
    const QByteArray pdf = RenderReportPdf(doc, settings);
    settings.fileName = path;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit())
        throw ReportError(QStringLiteral("Errore nella scrittura del file %1").arg(QDir::toNativeSeparators(path)));
}

QString PdfBaseName(const QString &subject)
{
    QString name = subject;
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("documento") : name;
}
