#include "forms/TFormEstremi.h"

TFormEstremi *FormEstremi = nullptr;

TFormEstremi::TFormEstremi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEstremi"));
}
