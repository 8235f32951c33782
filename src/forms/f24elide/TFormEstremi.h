#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class PropertyStore;

// "Vecchi estremi di registrazione": the registration data of an old contract, from which
// the identifying element of an F24 Elide row is composed. The office code and the year
// are kept between runs.
class TFormEstremi : public QDialog {
    Q_OBJECT
public:
    explicit TFormEstremi(QWidget *parent = nullptr);

    QLineEdit *cxTextEdit1 = nullptr; // office code (upper case)
    QSpinBox *cxSpinEdit1 = nullptr;  // year of registration
    QLineEdit *cxTextEdit2 = nullptr; // series (upper case, at most 2)
    QLineEdit *cxTextEdit3 = nullptr; // number (at most 6)
    QLineEdit *cxTextEdit4 = nullptr; // sub-number (at most 3)
    QPushButton *cxButton1 = nullptr; // "Ok"
    QPushButton *cxButton2 = nullptr; // "Annulla"

    static PropertyStore cxPropertiesStore1();

    // The first failing check's message, or empty when the data pass.
    static QString CheckEstremi(const QString &office, const QString &series, const QString &number);
    // Office code + the year's last two digits + series padded to 2, number to 6 and
    // sub-number to 3 with leading zeros (longer texts kept whole); every text trimmed.
    static QString ComposeElemento(const QString &office, int year, const QString &series, const QString &number,
                                   const QString &subNumber);
    // The element of the dialog's current data.
    QString Elemento() const;

    void cxButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
};

extern TFormEstremi *FormEstremi;
