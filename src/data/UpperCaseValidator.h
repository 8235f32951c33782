#pragma once
#include <QValidator>

class QLineEdit;

// Turns every typed or pasted letter into a capital at once.
class UpperCaseValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Makes an editor upper case.
void SetUpperCase(QLineEdit *edit);
