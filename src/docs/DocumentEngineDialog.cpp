#include "docs/DocumentEngineDialog.h"
#include "core/Messages.h"
#include "platform/RadioGroup.h"

int AskDocumentEngine()
{
    MessageRequest r;
    r.taskDialog = true;
    r.commandLinks = true;
    r.kind = mkConferma;
    r.plain = true;
    r.title = QStringLiteral("ORVEL - Calcolatrice");
    r.text = QStringLiteral("Per la stampa dei modelli, il programma ha bisogno di un software di Office.\r\n\r\n"
                            "Scegliere la suite di Office da utilizzare per la stampa dei modelli");
    r.buttons = {QStringLiteral("Microsoft Office"), QStringLiteral("OpenOffice.org")};
    r.cancelButton = QStringLiteral("Annulla");
    const int i = messageService().show(messageOwnerWindow(), r);
    return i == 0 || i == 1 ? i : -1;
}

RadioGroupEngineChoice::RadioGroupEngineChoice(RadioGroup *rgOffice) : m_group(rgOffice) {}

int RadioGroupEngineChoice::selected() const { return m_group ? m_group->itemIndex() : -1; }

void RadioGroupEngineChoice::select(int engine)
{
    if (m_group)
        m_group->setItemIndex(engine);
}

int RadioGroupEngineChoice::ask() { return AskDocumentEngine(); }

void ShowDocumentMessages(const QStringList &messages)
{
    for (const QString &m : messages)
        ShowTaskMessage(m, mkErrore, mbOK);
}
