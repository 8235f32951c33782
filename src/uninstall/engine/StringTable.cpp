#include "engine/StringTable.h"

QString UninstallString(int ident)
{
    switch (ident) {
    case 1:
        return QStringLiteral("Questo programma provvederà alla disinstallazione del software %s.Per continuare la "
                              "disinstallazione premere il pulsante \"Disinstalla\" o premere \"Esci\" per uscire "
                              "senza disinstallare.");
    case 2:
        return QStringLiteral("Eliminazione dei files");
    case 3:
        return QStringLiteral("Errore nell'eliminazione del file \"%s\".");
    case 4:
        return QStringLiteral("Eliminazione delle directories");
    case 5:
        return QStringLiteral("Rimozione del gruppo di icone \"%s\"");
    case 6:
        return QStringLiteral("Impossibile comunicare con la shell per creare i gruppi e le icone.");
    case 7:
        return QStringLiteral("Errore in accesso alla chiave \"%s\".");
    case 8:
        return QStringLiteral("Errore nella rimozione del valore \"%s\".");
    case 9:
        return QStringLiteral("Cancellazione delle chiavi dal Registry");
    case 10:
        return QStringLiteral("Cancellazione dei valori dal Registry");
    case 11:
        return QStringLiteral("Errore nel file di disinstallazione %s.");
    case 12:
        return QStringLiteral("Errore nella rimozione della chiave \"%s\".");
    case 13:
        return QStringLiteral("Il file di dati di disinstallazione deve essere specificato.");
    case 14:
        return QStringLiteral("File di disinstallazione \"%s\" non trovato.");
    case 15:
        return QStringLiteral("Il file di disinstallazione \"%s\" è troppo grande (più di 16 MB) per essere un file "
                              "di disinstallazione: non è stato letto.");
    default:
        return QString();
    }
}

QString FormatUninstallString(int ident, const QString &arg)
{
    // Replaced once and literally, so a "%" in a path stays as it is.
    QString text = UninstallString(ident);
    const int at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, arg);
    return text;
}
