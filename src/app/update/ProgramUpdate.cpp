#include "app/update/ProgramUpdate.h"
#include "core/AppPaths.h"
#include "core/Settings.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <cstdlib>

namespace {
const QString kWeb = QStringLiteral("\\ORVEL\\PLUVEX\\Web");

// The maker's signing key. Only its public half exists here; the private half is kept by
// the maker, never in this source tree.
const char kDefaultSigner[] = "-----BEGIN PUBLIC KEY-----\n"
                              "MCowBQYDK2VwAyEAmol8MSTZGNYZZ9UyCs581MBy/TJ2L4eZAPMSuQik9u0=\n"
                              "-----END PUBLIC KEY-----\n";

std::function<void()> &endHandler()
{
    static std::function<void()> h;
    return h;
}

int effectivePort(const QUrl &url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }
} // namespace

UpdateLimits &updateLimits()
{
    static UpdateLimits limits;
    return limits;
}

QString InstallerFileName() { return QStringLiteral("aggiornamento-pluvex.exe"); }
QString InstallerPath() { return ProgramDir() + InstallerFileName(); }
QString SignaturePathFor(const QString &installerPath) { return installerPath + QStringLiteral(".sig"); }

QByteArray UpdateSignerPublicKey()
{
    return OpenSettings(kWeb)
        ->value(QStringLiteral("UpdateSigner"), QString::fromLatin1(kDefaultSigner))
        .toString()
        .toLatin1();
}

QString SupportMailAddress()
{
    return OpenSettings(kWeb)->value(QStringLiteral("SupportMail"), QStringLiteral("assistenza@orvel.it")).toString();
}

QString TeleAssistanceProgram()
{
    const QString p = OpenSettings(kWeb)->value(QStringLiteral("TeleProgram"), QStringLiteral("tele.exe")).toString();
    return QDir::isAbsolutePath(p) ? p : ProgramDir() + p;
}

QUrl SupportPageUrl() { return MakerServerUrl(QStringLiteral("/pluvex/supporto.html")); }

QUrl SupportMailUrl(const QString &address)
{
    // One plain address: no query, no second recipient, no blanks.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9.!#$%'*+/=^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    const QString a = address.trimmed();
    if (!plain.match(a).hasMatch())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(a);
    return url;
}

HttpResult RequestUpdateReply()
{
    HttpOptions options;
    options.timeoutMs = updateLimits().requestTimeoutMs;
    options.maxBytes = updateLimits().maxReplyBytes;
    options.userAgent = QByteArrayLiteral("WebPost");
    return HttpPostForm(MakerServerUrl(QStringLiteral("/support/upd_pluvex.php")), QByteArrayLiteral("chi="), options);
}

UpdateReply ParseUpdateReply(const QByteArray &body, const QUrl &server)
{
    UpdateReply r;
    QByteArray b = body;
    while (b.endsWith('\r') || b.endsWith('\n'))
        b.chop(1);
    for (const char c : b)
        if (uchar(c) < 0x20 || uchar(c) > 0x7e)
            return r; // an address and a stamp are plain ASCII
    if (b.size() < 16)
        return r;
    const QString stamp = QString::fromLatin1(b.mid(2, 14));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{14}$"));
    if (!digits.match(stamp).hasMatch() || !QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss")).isValid())
        return r;
    r.stamp = stamp;
    r.address = QString::fromLatin1(b.mid(17));
    if (r.address.isEmpty()) {
        r.problem = UpdateReply::MissingAddress;
        return r;
    }
    const QUrl url(r.address, QUrl::StrictMode);
    // The installer comes from the configured server only (same scheme, host and port).
    if (!url.isValid() || !IsAllowedServerUrl(url) || !url.userInfo().isEmpty() || url.path().isEmpty() ||
        url.scheme() != server.scheme() || url.host().compare(server.host(), Qt::CaseInsensitive) != 0 ||
        effectivePort(url) != effectivePort(server)) {
        r.problem = UpdateReply::AddressNotAllowed;
        return r;
    }
    r.url = url;
    r.problem = UpdateReply::None;
    return r;
}

QString FileStamp(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        return {};
    return fi.lastModified().toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

bool OfferDownloadedInstaller(const QString &replyStamp, const QString &installerPath)
{
    const QString have = FileStamp(installerPath);
    // Both are 14 digits, so the text order is the time order.
    return !have.isEmpty() && replyStamp <= have;
}

DownloadedChoice DownloadedChoiceFor(int button)
{
    switch (button) {
    case 100:
        return DownloadedChoice::DownloadAgain;
    case 101:
        return DownloadedChoice::StartDownloaded;
    default:
        return DownloadedChoice::BackToProgram;
    }
}

QUrl SignatureUrlFor(const QUrl &installerUrl)
{
    QUrl u = installerUrl;
    u.setPath(installerUrl.path() + QStringLiteral(".sig"));
    return u;
}

void EndProgramAtOnce()
{
    if (endHandler()) {
        endHandler()();
        return;
    }
    QCoreApplication::quit();
    std::_Exit(0);
}

void SetEndProgramHandler(std::function<void()> handler) { endHandler() = std::move(handler); }
