#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;
class NumberEdit;

// "Aggiungi indice": month, year and variation of one ISTAT month.
class TFormAddIndice : public QDialog {
    Q_OBJECT
public:
    explicit TFormAddIndice(QWidget *parent = nullptr);

    QComboBox *cxLookupComboBox1; // "Mese": item data 1..12, none chosen = -1
    NumberEdit *cxSpinEdit1;      // "Anno"
    NumberEdit *cxCalcEdit1;      // "Indice"
    QPushButton *Button1, *Button2;

    // Presets month and year (the index keeps its value).
    void preset(const QDate &date);
    int month() const; // 0 when none
    // Checks the three values; shows the first missing one and keeps the dialog open.
    void Button1Click();
};

// Adds or corrects a month through the dialog; answers the month stored, or an invalid date.
class Tdmi;
QDate AddIstatIndex(QWidget *parent, Tdmi &store);
