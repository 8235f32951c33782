#pragma once
#include <QWidget>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
struct VerificationResult;

// One tab of the "Verifiche" page: the input, the icon and status label of the last
// check, the "Verifica" button (the tab's default button) and the "Risultati" box with its
// memo, hidden until a check passes.
class VerificationTab : public QWidget {
    Q_OBJECT
public:
    struct Names {
        const char *input, *image, *status, *button, *action, *group, *memo;
    };
    VerificationTab(const Names &names, const QString &inputCaption, bool upperCase, QWidget *parent = nullptr);

    // cxImageList3 of the main window: 0 failed, 1 passed (24 x 24).
    static QPixmap cxImageList3(int index);

    QLineEdit *input() const { return m_input; }
    QLabel *image() const { return m_image; }
    QLabel *status() const { return m_status; }
    QPushButton *button() const { return m_button; }
    QAction *action() const { return m_action; }
    QGroupBox *results() const { return m_group; }
    QPlainTextEdit *memo() const { return m_memo; }
    // Index into cxImageList3 of the icon shown, -1 before the first check.
    int imageIndex() const { return m_imageIndex; }

protected:
    // The common part of every check: icon, status, memo and results box.
    void showResult(const VerificationResult &result);
    // Runs a check; a database that cannot be read is reported and the tab keeps its state.
    void runCheck(const std::function<void()> &check);
    void keyPressEvent(QKeyEvent *event) override;
    QVBoxLayout *mainLayout() const { return m_layout; }

private:
    QLineEdit *m_input;
    QLabel *m_image;
    QLabel *m_status;
    QPushButton *m_button;
    QAction *m_action;
    QGroupBox *m_group;
    QPlainTextEdit *m_memo;
    QVBoxLayout *m_layout;
    int m_imageIndex = -1;
};
