#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

class QNetworkReply;

// Blocking HTTP requests for the few downloads of the program. The request runs in a
// local event loop that processes no user input (the window repaints, clicks wait),
// with a time-out and a cap on the reply size.
struct HttpOptions {
    int timeoutMs = 30000;
    qint64 maxBytes = 8 * 1024 * 1024;
    QByteArray userAgent; // Qt's own when empty
};

struct HttpResult {
    bool ok = false; // a complete 2xx reply within the limits
    int status = 0;  // HTTP status, 0 when none was received
    QByteArray body;
    QString error; // why it failed, in Italian, for the user
};

// Only https, or plain http to a loopback address (local test servers).
bool IsAllowedServerUrl(const QUrl &url);

// Redirects a request follows at most.
constexpr int kMaxRedirects = 3;
// Whether a finished reply that followed redirectsFollowed redirects ended in a redirect loop:
// Qt ends one with TooManyRedirectsError, or with no error and an interim or redirect status.
bool EndedInRedirectLoop(const QNetworkReply &reply, int redirectsFollowed);
// The message for it.
QString RedirectLoopText();

// POSTs an (empty by default) url-encoded form and returns the reply.
HttpResult HttpPostForm(const QUrl &url, const QByteArray &form = {}, const HttpOptions &options = {});
HttpResult HttpGet(const QUrl &url, const HttpOptions &options = {});

// The maker's server: a setting ("\ORVEL\PLUVEX\Web", key "Server"), https by default.
QUrl MakerServerUrl(const QString &path);
