#pragma once
#include "app/WebViewPlugin.h"
#include <QObject>

// The plugin library pluvex_webview: the one place that links the web engine.
class PluvexWebView : public QObject, public WebViewPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebViewPlugin_iid)
    Q_INTERFACES(WebViewPlugin)
public:
    QWidget *createView(QWidget *parent) override;
    void load(QWidget *view, const QUrl &url) override;
};
