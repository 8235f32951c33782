#pragma once
#include "core/Currency.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

class DocManager;

// One subject of section 4 or 5 of the F23.
struct TF23Soggetto {
    bool IsPersona = false; // natural person, or a company or other body
    QString Cognome;        // surname, or the company name
    QString Nome;
    QString Comune; // of birth, or of the registered office
    QString Prov;
    QString CF;
    QString Sesso; // "M" or "F"
    QDate NatoIl;  // null: none
};

// All data of one F23. The rows are 0-based here; the document fields count from 1.
struct TF23Data {
    TF23Soggetto Soggetto4;
    TF23Soggetto Soggetto5;
    QString Concessionario;
    QString Agenzia;
    QString AgProv;
    QString Banca;
    QString CC;
    QString ABI;
    QString CAB;
    QString Contenzioso;
    QString SubCodice;
    QString UffReg;
    QString Causale;
    QString Riferimento;
    QString AnnoReg;
    QString NumReg;
    std::array<QString, 7> Codice;
    std::array<QString, 7> Descrizione;
    std::array<QString, 7> Dest;
    std::array<Currency, 7> Importo{};
    Currency Totale;
};

// The one F23 record: each producer starts from an empty record (F23Data = {}) and fills
// it right before PrintF23.
extern TF23Data F23Data;

// Writes F23Data into a new copy of the template "F23" and opens it. Answers the messages
// to show, in order (the engine's own message first, then "Errore durante la stampa: ...");
// none on success or when the user closed the office question. A negative total is refused
// before anything is written.
QStringList PrintF23();

// The 62 field writes of the F23, in their order. currentField is the field being written
// (for the error message).
void FillF23Fields(DocManager &manager, const TF23Data &data, QString &currentField);
