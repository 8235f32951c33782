#pragma once
#include <QByteArray>
#include <QString>

// The clipboard's HTML format text of a fragment: an 81-byte header whose EndFragment
// field holds the length of the whole text.
void BuildHtmlClipboardHeader(const QByteArray &fragment, QByteArray &text);
QByteArray BuildHtmlClipboardHeader(const QByteArray &fragment);

// Puts the HTML fragment and the plain text on the clipboard (empty texts are left out).
void CopyHtmlToClipboard(const QString &plainText, const QString &htmlFragment);
