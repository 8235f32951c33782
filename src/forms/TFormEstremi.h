#pragma once
#include <QDialog>

// Dialog of the identifying elements of an old registration.
class TFormEstremi : public QDialog {
    Q_OBJECT
public:
    explicit TFormEstremi(QWidget *parent = nullptr);
};

extern TFormEstremi *FormEstremi;
