#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

class Tdma;

// What a check of the "Verifiche" page shows: the icon (passed or failed), the status
// text ("OK" or the reason), the lines of the results memo and whether the results box
// is shown. A database that cannot be read throws DatabaseError (the page keeps its state).
struct VerificationResult {
    bool passed = false;
    QString status;
    QStringList lines;
    bool showResults = false;
};

// Codice fiscale of a person: blanks and dots between the groups are ignored.
VerificationResult VerifyCodiceFiscale(Tdma &dm, const QString &input);

// Partita IVA (or numeric codice fiscale of a company). checkedNumber gets the number that
// passed (trimmed), empty when it failed.
VerificationResult VerifyPartitaIVA(Tdma &dm, const QString &input, QString *checkedNumber = nullptr);

// IBAN, with the bank and branch of an Italian one when the reference data know them.
VerificationResult VerifyIBAN(Tdma &dm, const QString &input);

// The web search of a partita IVA: https://<host>/search?q=<number>, the number encoded
// as a query value. The host may carry a port; an empty one gives the default search
// host, one that is no host gives an invalid (empty) address.
QUrl PartitaIvaSearchUrl(const QString &host, const QString &partitaIva);

// The host of the web search: setting "SearchHost" of "\ORVEL\PLUVEX\Web".
QString WebSearchHost();
