#pragma once
#include "calculators/istat/IstatRevaluation.h"

class Tdmi;

// Stores downloaded months in one transaction: a month already holding a variation is
// never changed; a line without a variation stores nothing. Answers how many months got
// their variation. A database error rolls the whole update back and throws DatabaseError.
int StoreIndexLines(Tdmi &store, const QList<IndexLine> &lines);

// Outcome of "Aggiorna da Internet" for the user.
struct IstatUpdateOutcome {
    bool ok = false;
    bool downloaded = false; // the reply came and was read (also when a line was bad)
    int added = 0;
    QString message; // the count message, or the error
};

// Downloads the index file from the maker's server and stores it.
IstatUpdateOutcome DownloadIstatIndexes(Tdmi &store);

// "Nessun nuovo indici è stato trovato", "E' stato aggiunto un indice", "Sono stati aggiunti N indici".
QString IstatCountMessage(int count);
