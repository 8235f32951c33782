#pragma once
#include "docs/ReportPreview.h"
#include <QDialog>
#include <QTemporaryDir>
#include <memory>

class QLabel;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class Report;

// The report preview window: one instance, shown modally for each report and hidden
// (not freed) when closed. It holds no report data: a report module attaches its report,
// shows the window and detaches the report again (ShowReport).
class TFormRepPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFormRepPreview(QWidget *parent = nullptr);
    ~TFormRepPreview() override;

    QTabWidget *dxRibbon1 = nullptr;
    QWidget *dxRibbon1Tab1 = nullptr;
    QToolBar *dxRibbon1QuickAccessToolbar = nullptr; // hidden
    ReportPreview *frxPreview1 = nullptr;
    QStatusBar *dxRibbonStatusBar1 = nullptr;
    QLabel *dxRibbonStatusBar1Panel1 = nullptr;
    QToolButton *dxBarLargeButton1 = nullptr; // "Stampa"
    QToolButton *dxBarLargeButton2 = nullptr; // "Imposta pagina"
    QToolButton *dxBarLargeButton4 = nullptr; // "Documento PDF"
    QToolButton *dxBarLargeButton5 = nullptr; // "Invia via E-Mail"
    QToolButton *dxBarButton1 = nullptr;      // " Avanti"
    QToolButton *dxBarButton2 = nullptr;      // " Indietro"
    QToolButton *dxBarButton3 = nullptr;      // "100%"
    QToolButton *dxBarButton6 = nullptr;      // "Una pagina"
    QToolButton *dxBarButton7 = nullptr;      // "Due pagine"
    QToolButton *dxBarButton8 = nullptr;      // "Larghezza pagina"
    QToolButton *dxBarLargeButton3 = nullptr; // "Chiudi anteprima di stampa"

    // The folder of the PDF handed to the mail client last, or empty.
    QString pendingMailFolder() const;

public slots:
    void dxBarLargeButton1Click();
    void dxBarLargeButton2Click();
    void dxBarLargeButton4Click();
    void dxBarLargeButton5Click();
    void dxBarButton1Click();
    void dxBarButton2Click();
    void dxBarButton3Click();
    void dxBarButton6Click();
    void dxBarButton7Click();
    void dxBarButton8Click();
    void dxBarLargeButton3Click();
    void frxPreview1PageChanged(int pageNo);

    // Stores the size and hides the window, whichever way it is closed.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void FormShow();
    void FormClose();
    void FormMouseWheel(int wheelDelta);
    void removeMailFolder();
    std::unique_ptr<QTemporaryDir> m_mailFolder;
};

extern TFormRepPreview *FormRepPreview;

// Creates the window (owned by the main window) when there is none yet.
void EnsureReportPreviewForm();
// The window's preview control.
ReportPreview *GetReportPreview();
// Attaches the report's prepared pages to the preview window, shows the window modally
// and detaches the report when the window closes; the report is detached on every exit,
// also when showing fails. Answers true.
bool ShowReport(Report &report);
