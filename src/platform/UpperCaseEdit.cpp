#include "platform/UpperCaseEdit.h"
#include <QLineEdit>
#include <QValidator>

namespace {
class UpperCaseLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

void MakeUpperCase(QLineEdit *edit) { edit->setValidator(new UpperCaseLineValidator(edit)); }
