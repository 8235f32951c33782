#include "app/PluvexApplication.h"
#include "core/Messages.h"
#include "core/WaitPopup.h"
#include "docs/DefaultServices.h"
#include <exception>

PluvexApplication::PluvexApplication(int &argc, char **argv) : QApplication(argc, argv) { InstallDefaultServices(); }

void ReportUnexpectedException(const QString &what)
{
    HideWait();
    ShowErrorMessage(QStringLiteral("Si è verificato un errore imprevisto:\r\n") + what);
}

bool PluvexApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ReportUnexpectedException(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportUnexpectedException(QStringLiteral("errore sconosciuto"));
    }
    return false;
}
