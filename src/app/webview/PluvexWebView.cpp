#include "app/webview/PluvexWebView.h"
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QWebEngineView>
#include <cstring>

namespace {
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// The engine's start-up report of its OpenGL set-up reads the shared context without looking
// whether there is one.
void WithoutEngineContextReport(QLoggingCategory *category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (std::strcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtInfoMsg, false);
        category->setEnabled(QtDebugMsg, false);
    }
}
} // namespace

QWidget *PluvexWebView::createView(QWidget *parent)
{
    // Without a shared OpenGL context (no OpenGL on this display) the engine draws through
    // Qt Quick's software renderer, and its report that would end the program is left out.
    if (!QOpenGLContext::globalShareContext()) {
        static const bool once = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            g_previousFilter = QLoggingCategory::installFilter(WithoutEngineContextReport);
            return true;
        }();
        Q_UNUSED(once);
    }
    return new QWebEngineView(parent);
}

void PluvexWebView::load(QWidget *view, const QUrl &url)
{
    if (auto *web = qobject_cast<QWebEngineView *>(view))
        web->load(url);
}
