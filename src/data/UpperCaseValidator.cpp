#include "data/UpperCaseValidator.h"
#include <QLineEdit>

QValidator::State UpperCaseValidator::validate(QString &input, int &) const
{
    input = input.toUpper();
    return Acceptable;
}

void SetUpperCase(QLineEdit *edit) { edit->setValidator(new UpperCaseValidator(edit)); }
