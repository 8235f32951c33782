#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// Asks whether a shared file that no program uses any more may be deleted.
class TFormDelAll : public QDialog {
    Q_OBJECT
public:
    // Results beside Accepted/Rejected.
    enum { Yes = 10, YesToAll = 11, No = 12 };
    TFormDelAll(const QString &fileToDelete, QWidget *parent = nullptr);

    static QString MessageText(const QString &fileToDelete);

    QLabel *Image1;
    QLabel *Label1;
    QPushButton *Button1; // "&Sì"
    QPushButton *Button3; // "Sì &tutti"
    QPushButton *Button2; // "&No"
};

// 0 delete, 1 delete this and all later ones without asking, 2 keep.
int ConfirmSharedDelete(QWidget *parent, const QString &path);
