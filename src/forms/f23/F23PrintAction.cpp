#include "forms/f23/F23PrintAction.h"
#include "core/Messages.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include "docs/DocumentEngineDialog.h"
#include "forms/f23/F23.h"

void PrintF23AndReport() { ShowDocumentMessages(PrintF23()); }

void TellEmptyOfficeListOnce(bool &told)
{
    if (told || !dma || !dma->isOpen() || dma->tblCodeUffici->recordCount() > 0)
        return;
    told = true;
    ShowTaskMessage(QStringLiteral("L'elenco degli uffici dell'Agenzia delle Entrate è vuoto: senza un ufficio il "
                                   "modello F23 viene stampato senza il codice dell'ufficio.\r\n"
                                   "Per aggiungere l'ufficio premere \"Modifica codice dell'ufficio\"."),
                    mkAttenzione);
}
