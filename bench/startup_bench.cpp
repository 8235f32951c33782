// Time from process start to the main window shown, with the real start-up sequence.
// Run: QT_QPA_PLATFORM=offscreen build/bin/startup_bench  (or under xvfb-run)
// With --pages it then shows every tab of every page control and prints the resident memory;
// with --web it also shows a local page on the browser page (as root: QTWEBENGINE_DISABLE_SANDBOX=1).
#include "app/PluvexApplication.h"
#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "core/AppPaths.h"
#include "core/Settings.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// Seconds since the process started, from the kernel's start time of the process.
double secondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string s((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = s.rfind(')');
    std::string rest = s.substr(close + 2);
    unsigned long long start = 0;
    int field = 3;
    size_t pos = 0;
    while (field < 22) {
        pos = rest.find(' ', pos) + 1;
        ++field;
    }
    start = std::stoull(rest.substr(pos));
    std::ifstream up("/proc/uptime");
    double uptime = 0;
    up >> uptime;
    return uptime - double(start) / double(sysconf(_SC_CLK_TCK));
}

QByteArray residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed();
    return "?";
}
} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    const double beforeMain = secondsSinceProcessStart();
    PluvexApplication app(argc, argv);
    QTemporaryDir dir;
    SetSettingsFileOverride(dir.path() + QStringLiteral("/PLUVEX.ini"));
    RunUnitInitialisations();
    CreateApplicationObjects(app);
    FormPluvexMain->show();
    QTimer::singleShot(0, &app, [&] {
        const double ms = sinceMain.nsecsElapsed() / 1e6;
        std::printf("main window shown: %.1f ms after main() (process start to main(): about %.0f ms, 10 ms clock)\n",
                    ms, beforeMain * 1000);
        std::printf("resident memory after start: %s\n", residentMemory().constData());
        if (app.arguments().contains(QStringLiteral("--pages"))) {
            // pages are made when first shown, so their own tabs appear on the way
            QList<QTabWidget *> done;
            for (bool more = true; more;) {
                more = false;
                for (QTabWidget *pc : FormPluvexMain->findChildren<QTabWidget *>()) {
                    if (done.contains(pc))
                        continue;
                    done.append(pc);
                    more = true;
                    for (int i = 0; i < pc->count(); ++i) {
                        pc->setCurrentIndex(i);
                        QCoreApplication::processEvents();
                    }
                }
            }
            std::printf("resident memory after every page: %s\n", residentMemory().constData());
        }
        if (app.arguments().contains(QStringLiteral("--web"))) {
            QFile page(dir.path() + QStringLiteral("/pagina.html"));
            if (page.open(QIODevice::WriteOnly))
                page.write("<html><head><title>PLUVEX</title></head><body>Partita IVA 12345678903</body></html>");
            page.close();
            FormPluvexMain->ShowWebPage(QUrl::fromLocalFile(page.fileName()));
            QElapsedTimer loading;
            loading.start();
            while (loading.elapsed() < 3000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::printf("resident memory after the web page: %s\n", residentMemory().constData());
        }
        app.quit();
    });
    const int rc = app.exec();
    DestroyApplicationObjects();
    return rc;
}
