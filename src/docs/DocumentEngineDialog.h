#pragma once
#include "docs/TBaseDocManager.h"
#include <QPointer>

class RadioGroup;

// AdvTaskDialog2: asks which office suite the documents are made for. Answers 0
// ("Microsoft Office"), 1 ("OpenOffice.org") or -1 when cancelled ("Annulla") or closed.
int AskDocumentEngine();

// The office choice kept by the main window's rgOffice (stored between runs with the
// window's settings); asked with AdvTaskDialog2 when rgOffice has no item selected.
class RadioGroupEngineChoice : public DocumentEngineChoice {
public:
    explicit RadioGroupEngineChoice(RadioGroup *rgOffice);
    int selected() const override;
    void select(int engine) override;
    int ask() override;

private:
    QPointer<RadioGroup> m_group;
};

// Shows the messages a document print answers, each as an error with one OK button.
void ShowDocumentMessages(const QStringList &messages);
