#include "app/WebBrowser.h"
#include "core/Messages.h"
#include "core/Services.h"
#include <QVBoxLayout>
#include <QWebEngineView>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
std::optional<bool> g_usableOverride;
std::function<void(QWebEngineView *, const QUrl &)> g_loader;
} // namespace

WebBrowser::WebBrowser(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WebBrowser2"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

bool WebBrowser::engineUsable()
{
    if (g_usableOverride)
        return *g_usableOverride;
#ifdef Q_OS_UNIX
    // The engine ends the whole program when its sandbox meets the root account; the
    // sandbox is never turned off here on the program's own initiative.
    if (geteuid() == 0) {
        const bool sandboxOff =
            qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
            qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
        return sandboxOff;
    }
#endif
    return true;
}

void WebBrowser::setEngineUsableOverride(std::optional<bool> usable) { g_usableOverride = usable; }

void WebBrowser::setPageLoader(std::function<void(QWebEngineView *, const QUrl &)> loader)
{
    g_loader = std::move(loader);
}

bool WebBrowser::Navigate(const QUrl &url)
{
    m_url = url;
    if (!engineUsable()) {
        if (!launcher().openUrl(url))
            ShowErrorMessage(QStringLiteral("Non è stato possibile aprire il browser per la pagina ") + url.toString());
        return false;
    }
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setObjectName(QStringLiteral("WebBrowser2View"));
        layout()->addWidget(m_view);
    }
    if (g_loader)
        g_loader(m_view, url);
    else
        m_view->load(url);
    return true;
}
