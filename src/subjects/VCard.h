#pragma once
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TSoggetto;

// Reads one vCard (2.1 style, as address books export it) for the subject loader.
// Nothing is decoded: quoted-printable escapes and character sets stay as written, and the
// file's bytes are taken as Windows-1252 text.

// An address block; every field is Null until the card sets it.
class TobjAnagrafica {
public:
    QVariant indirizzo; // street
    QVariant civico;    // house number
    QVariant cap;
    QVariant localita;
    QVariant provincia; // region or province
    QVariant stato;     // country
    QVariant telefono;
    QVariant cellulare;
    QVariant fax;
};

// One card. A property read more than once keeps the last value read.
class TVCard {
public:
    QString nome;         // N, given name
    QString cognome;      // N, family name
    QString nomecompleto; // FN
    QVariant gruppo;      // X-GRP
    QVariant cf;          // X-CF
    QVariant piva;        // X-PIVA
    QVariant org;         // ORG, or the extended address of ADR;WORK
    QDate nascita;        // BDAY; invalid when the card gives none
    QVariant email;
    QVariant url;
    QVariant sesso; // X-SEX, X-WAB-GENDER ("F"/"M")
    QString versione;
    TobjAnagrafica casa;
    TobjAnagrafica lavoro;
    TobjAnagrafica luogonascita;

    // Reads the first card of the file; true when it is complete. A file that cannot be read
    // throws LoadAbandoned after recording "Errore nella lettura del file: " + name.
    bool LoadFromFile(const QString &fileName);

    // The dispatcher over the lines from lineIndex on (lineIndex ends past the last line read).
    bool Parse(const QStringList &lines, int &lineIndex);

    // Records the error box "Riga: <lineIndex> - <message>".
    void ParseError(const QString &message, int lineIndex);

    // The error boxes the reading gave, in the order the user is to see them.
    QStringList errors;
};

// Assembles the next property from lineIndex on: a line ending in "=" (soft break) and a
// following line beginning with a blank (folding) continue it. Both lists get at least
// minCount items: the name pieces (split at ";" and "=") and the value pieces (split at ";").
void ReadVCardLine(const QStringList &lines, int minCount, int &lineIndex, QStringList &nameParts, QStringList &values);

// Splits s at any of the delimiters, trims each piece of characters up to blank, and pads
// the list with empty pieces up to minCount. A delimiter at the very end gives no piece after it.
QStringList SplitFields(const QString &s, int minCount, const QList<QChar> &delimiters);

// One step of SplitFields: the text from pos up to the next delimiter (untrimmed); pos moves
// past that delimiter or to the end.
void NextField(const QString &s, qsizetype &pos, const QList<QChar> &delimiters, QString &token);

// Street and house number of a street line (at least two items).
QStringList SplitStreetNumber(const QString &street);

// Fills a subject from a card read without errors (the vCard-to-subject mapping).
void SoggettoFromVCard(const TVCard &card, TSoggetto &subject);
