#pragma once
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QWebEngineView;

// The built-in browser page (WebBrowser2). Its web view is made on first use, so a run
// that never shows a web page never starts the web engine.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);

    // Shows the address in the built-in view and answers true; where the web engine cannot
    // run (its sandbox refuses an administrator account unless the administrator turned it
    // off) the address opens in the desktop's browser instead and the answer is false.
    bool Navigate(const QUrl &url);
    QUrl url() const { return m_url; }
    QWebEngineView *view() const { return m_view; }

    static bool engineUsable();
    // Tests: force the answer of engineUsable (nullopt: the real one).
    static void setEngineUsableOverride(std::optional<bool> usable);
    // Tests: how an address is loaded into the view (default: the view loads it).
    static void setPageLoader(std::function<void(QWebEngineView *view, const QUrl &url)> loader);

private:
    QWebEngineView *m_view = nullptr;
    QUrl m_url;
};
