#pragma once
#include <QWidget>

class QProgressBar;
class QLabel;

// The splash window shown while the windows and data modules are created.
class TFormSplash : public QWidget {
    Q_OBJECT
public:
    TFormSplash();
    ~TFormSplash() override;
    void SetProgressMax(int max);
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *laVersione = nullptr;
    QLabel *laTypVersion = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

extern TFormSplash *FormSplash;

// Creates and shows the splash at once, with the hourglass cursor.
void ShowSplash();
// Advances the splash by one and lets it repaint (no user input is processed).
void SplashStep();
