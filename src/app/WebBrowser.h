#pragma once
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class WebViewPlugin;

// The built-in browser page (WebBrowser2). Its web view is made on first use from the plugin
// library pluvex_webview, so a run that never shows a web page never loads the web engine.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);

    // Shows the address in the built-in view and answers true; where the web engine cannot
    // run (its sandbox refuses an administrator account unless the administrator turned it
    // off) the address opens in the desktop's browser instead and the answer is false. When
    // the plugin cannot be loaded the page says so, the address opens in the desktop's
    // browser and the answer is true (the page with the message is to be shown).
    bool Navigate(const QUrl &url);
    QUrl url() const { return m_url; }
    QWidget *view() const { return m_view; }
    // The message shown in place of the view when the plugin could not be loaded.
    QLabel *messageLabel() const { return m_message; }

    static bool engineUsable();
    // The web-view plugin, loaded on the first call; nullptr (and the reason in error) when
    // it cannot be loaded.
    static WebViewPlugin *plugin(QString *error = nullptr);
    // Tests: force the answer of engineUsable (nullopt: the real one).
    static void setEngineUsableOverride(std::optional<bool> usable);
    // Tests: how an address is loaded into the view (default: the view loads it).
    static void setPageLoader(std::function<void(QWidget *view, const QUrl &url)> loader);
    // Tests: where the plugin is looked for (empty: beside the executable).
    static void setPluginPathOverride(const QString &path);

private:
    QWidget *m_view = nullptr;
    QLabel *m_message = nullptr;
    QUrl m_url;
};
