#pragma once
#include "engine/Services.h"
#include "engine/Startup.h"
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;
class RegistryBackend;
class UninstallMessages;

// Everything outside the window that a removal uses.
struct UninstallServices {
    RegistryBackend *registry = nullptr;
    SharedFileCounts *counts = nullptr;
    FileOps *files = nullptr;
    RestartScheduler *restart = nullptr;
    ProcessRunner *runner = nullptr;
    UninstallMessages *messages = nullptr;
    std::function<QString()> readProgramsFolder;
    QString shortcutExtension;
    // Why the registry could not be read (the settings file refused); shown before the first page.
    QString registryRefusal;
};

// The uninstaller's one window: names the application, asks for confirmation, then shows the
// removal's progress and closes itself at its end.
class TFormStartup : public QDialog, public UninstallUi {
    Q_OBJECT
public:
    explicit TFormStartup(UninstallServices services, QWidget *parent = nullptr);
    ~TFormStartup() override;

    // Reads the command line and the log; false (after the message) when the log is missing.
    bool FormCreate(const QStringList &args, const QString &programDir);
    void Button1Click();
    void Button2Click();
    bool running() const { return m_running; }

    QString LogFileName;
    QString AppName;
    QString AppVer;
    bool AllowRestartDelete = true;
    QString ProgramsFolder;

    QLabel *Image4;
    QStackedWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QProgressBar *pBar1;
    QProgressBar *pBar2;
    QPushButton *Button1;
    QPushButton *Button2;

    // UninstallUi
    void setPhase(const QString &title) override;
    void setItem(const QString &text) override;
    void startPhase(int count) override;
    void stepPhase() override;
    void stepOverall() override;
    void processEvents() override;
    void showErrorMsg(int ident, const QString &text) override;
    int confirmSharedDelete(const QString &path) override;
    void showSkipped(const QString &text) override;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormClose();
    UninstallServices m_services;
    UninstallSession m_session; // its log is the open "IniFile"
    bool m_running = false;
};
