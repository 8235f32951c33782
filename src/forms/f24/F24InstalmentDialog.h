#pragma once
#include <QDialog>
#include <optional>

class QRadioButton;
class QPushButton;

// "Rata d'acconto": which advance instalment of the main home the F24 pays. The choices
// carry the values of AdvanceInstalmentChoice; the single advance of two is checked.
class F24InstalmentDialog : public QDialog {
    Q_OBJECT
public:
    explicit F24InstalmentDialog(QWidget *parent = nullptr);

    QRadioButton *rbUnica = nullptr;   // 202
    QRadioButton *rbPrima = nullptr;   // 200
    QRadioButton *rbSeconda = nullptr; // 201
    QPushButton *btnOk = nullptr;
    QPushButton *btnAnnulla = nullptr;

    int choice() const;
};

// Asks the question; empty when the user chose "Annulla" (or closed the window).
std::optional<int> AskAdvanceInstalment(QWidget *parent);
