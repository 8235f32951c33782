#pragma once
#include <QtPlugin>

class QUrl;
class QWidget;

// What the web-view plugin offers. The program never links the web engine: the plugin that
// holds it is loaded the first time a web page is shown (see WebBrowser).
class WebViewPlugin {
public:
    virtual ~WebViewPlugin() = default;
    // A new web view, a child of parent.
    virtual QWidget *createView(QWidget *parent) = 0;
    // Loads the address into a view made by createView.
    virtual void load(QWidget *view, const QUrl &url) = 0;
};

#define WebViewPlugin_iid "it.orvel.pluvex.WebViewPlugin/1.0"
Q_DECLARE_INTERFACE(WebViewPlugin, WebViewPlugin_iid)
