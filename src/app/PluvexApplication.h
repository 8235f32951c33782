#pragma once
#include <QApplication>

// The application object. An exception that escapes an event handler is reported in a
// dialog and the program goes on.
class PluvexApplication : public QApplication {
    Q_OBJECT
public:
    PluvexApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Reports an unexpected exception to the user.
void ReportUnexpectedException(const QString &what);
