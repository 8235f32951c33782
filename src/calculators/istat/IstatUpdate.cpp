#include "calculators/istat/IstatUpdate.h"
#include "core/HttpClient.h"
#include "core/Variants.h"
#include "data/DatabaseError.h"
#include "data/SqlDatabase.h"
#include "data/SqlTable.h"
#include "data/Tdmi.h"

int StoreIndexLines(Tdmi &store, const QList<IndexLine> &lines)
{
    store.OpenDatabase();
    SqlTable *t = store.tblIstat;
    SqlDatabase *db = store.ADOConnection1;
    t->checkBrowseMode();
    int count = 0;
    db->beginTransaction();
    try {
        for (const IndexLine &line : lines) {
            const bool found = t->locate(QStringLiteral("data"), line.month);
            if (found && !VarIsNull(t->value(QStringLiteral("variazione"))))
                continue; // a stored month is never changed
            if (!line.variation)
                continue; // nothing to store
            if (found)
                t->edit();
            else
                t->append();
            t->setValue(QStringLiteral("data"), line.month);
            t->setValue(QStringLiteral("variazione"), *line.variation);
            t->post();
            ++count;
        }
        db->commit();
    } catch (const DatabaseError &) {
        if (t->state() != SqlTable::Browse)
            t->cancel();
        db->rollback();
        t->reload();
        throw;
    }
    return count;
}

QString IstatCountMessage(int count)
{
    if (count == 0)
        return QStringLiteral("Nessun nuovo indici è stato trovato");
    if (count == 1)
        return QStringLiteral("E' stato aggiunto un indice");
    return QStringLiteral("Sono stati aggiunti ") + QString::number(count) + QStringLiteral(" indici");
}

IstatUpdateOutcome DownloadIstatIndexes(Tdmi &store)
{
    IstatUpdateOutcome out;
    const HttpResult reply = HttpPostForm(MakerServerUrl(QStringLiteral("/tmp/indici.txt")));
    if (!reply.ok) {
        out.message = QStringLiteral("Errore nel collegamento internet al sito di ORVEL");
        if (!reply.error.isEmpty())
            out.message += QStringLiteral("\r\n") + reply.error;
        return out;
    }
    out.downloaded = true;
    QString parseError;
    const QList<IndexLine> lines = ParseIndexFile(reply.body, parseError);
    try {
        // The months read before a bad line are kept, as a later download would add them anyway.
        out.added = StoreIndexLines(store, lines);
    } catch (const DatabaseError &e) {
        out.message = QStringLiteral("Errore nel collegamento internet o formato non valido\r\n") + e.message();
        return out;
    }
    if (!parseError.isEmpty()) {
        out.message = QStringLiteral("Errore nel collegamento internet o formato non valido\r\n") + parseError;
        if (out.added > 0)
            out.message +=
                QStringLiteral("\r\nI mesi letti prima dell'errore sono stati salvati: ") + QString::number(out.added);
        return out;
    }
    out.ok = true;
    out.message = IstatCountMessage(out.added);
    return out;
}
