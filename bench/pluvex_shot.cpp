// Developer tool: starts PLUVEX as usual, clicks the named buttons or selects tabs, and saves
// the main window as a PNG. Usage:
//   QT_QPA_PLATFORM=offscreen build/bin/pluvex_shot out.png [objectName | tab:<pageControl>:<index> |
//                                                            in:<parent>:<objectName> |
//                                                            type:<objectName>:<text>] ...
// ("in:" clicks a button of that name inside the named widget, e.g. a wizard's NextButton;
// "type:" gives the named editor the focus and types the text into it key by key).
#include "app/PluvexApplication.h"
#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    PluvexApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pluvex_shot out.png [objectName | tab:<pageControl>:<index>] ...\n");
        return 2;
    }
    RunUnitInitialisations();
    CreateApplicationObjects(app);
    FormPluvexMain->show();
    int rc = 0;
    QTimer::singleShot(50, &app, [&] {
        for (int i = 2; i < argc; ++i) {
            const QString a = QString::fromLocal8Bit(argv[i]);
            if (a.startsWith(QLatin1String("tab:"))) {
                const QStringList p = a.split(QLatin1Char(':'));
                if (auto *t = FormPluvexMain->findChild<QTabWidget *>(p.value(1)))
                    t->setCurrentIndex(p.value(2).toInt());
                else
                    std::fprintf(stderr, "no page control %s\n", qPrintable(p.value(1)));
            } else if (a.startsWith(QLatin1String("in:"))) {
                const QStringList p = a.split(QLatin1Char(':'));
                QWidget *parent = FormPluvexMain->findChild<QWidget *>(p.value(1));
                if (auto *b = parent ? parent->findChild<QAbstractButton *>(p.value(2)) : nullptr)
                    b->click();
                else
                    std::fprintf(stderr, "no button %s in %s\n", qPrintable(p.value(2)), qPrintable(p.value(1)));
            } else if (a.startsWith(QLatin1String("type:"))) {
                const QString name = a.section(QLatin1Char(':'), 1, 1), text = a.section(QLatin1Char(':'), 2);
                if (auto *editor = FormPluvexMain->findChild<QWidget *>(name)) {
                    editor->setFocus(Qt::OtherFocusReason);
                    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : editor;
                    for (const QChar c : text) {
                        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                        QCoreApplication::sendEvent(target, &press);
                        QCoreApplication::sendEvent(target, &release);
                    }
                } else {
                    std::fprintf(stderr, "no editor %s\n", qPrintable(name));
                }
            } else if (auto *b = FormPluvexMain->findChild<QAbstractButton *>(a)) {
                b->click();
            } else {
                std::fprintf(stderr, "no button %s\n", qPrintable(a));
            }
            QCoreApplication::processEvents();
        }
        if (!FormPluvexMain->grab().save(QString::fromLocal8Bit(argv[1])))
            rc = 1;
        FormPluvexMain->close();
    });
    app.exec();
    DestroyApplicationObjects();
    return rc;
}
