#include "core/HtmlClipboard.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void BuildHtmlClipboardHeader(const QByteArray &fragment, QByteArray &text)
{
    const QByteArray placeholder(6, char(0xB0));
    text = QByteArray("Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\nEndFragment:") +
           placeholder + "\r\n" + fragment + "\r\n";
    const QByteArray len = QByteArray::number(text.size()).rightJustified(6, '0');
    text.replace(text.indexOf(placeholder), placeholder.size(), len);
}

QByteArray BuildHtmlClipboardHeader(const QByteArray &fragment)
{
    QByteArray t;
    BuildHtmlClipboardHeader(fragment, t);
    return t;
}

void CopyHtmlToClipboard(const QString &plainText, const QString &htmlFragment)
{
    auto *mime = new QMimeData;
    if (!htmlFragment.isEmpty()) {
        // Desktop programs here read the fragment itself; the headed form is offered
        // under the Windows clipboard name for programs that expect it.
        mime->setHtml(htmlFragment);
        mime->setData(QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\""),
                      BuildHtmlClipboardHeader(htmlFragment.toUtf8()));
    }
    if (!plainText.isEmpty())
        mime->setText(plainText);
    QGuiApplication::clipboard()->setMimeData(mime);
}
