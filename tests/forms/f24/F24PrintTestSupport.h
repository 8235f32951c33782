#pragma once
#include "docs/Report.h"
#include "subjects/TSoggetto.h"
#include <QDate>
#include <QString>
#include <gtest/gtest.h>

// What the tests of the two F24 prints share: both forms print three copies of each memo
// (<name>1 .. <name>3) and carry the same taxpayer and payment block.
namespace formstest {

// The taxpayer and payment memos of both forms: mem<stem><copy>.
inline constexpr const char *kF24PayerStems[] = {"Cognome",
                                                 "Nome",
                                                 "Sesso",
                                                 "CF",
                                                 "DelegatoCF",
                                                 "Delega",
                                                 "Agenzia",
                                                 "ProvDelega",
                                                 "LuogoNascita",
                                                 "ProvNascita",
                                                 "Domicilio",
                                                 "Prov",
                                                 "Comune",
                                                 "Codice",
                                                 "IBAN",
                                                 "Abi",
                                                 "Cab",
                                                 "NumAssegno",
                                                 "AbiAssegno",
                                                 "CabAssegno",
                                                 "IsAssegnoBancario",
                                                 "IsAssegnoCircolare",
                                                 "DataNascita",
                                                 "DataVersamento"};

// Every copy of a memo holds the same text: answers it, failing when the copies differ.
inline QString sameInEveryCopy(const PreparedPage &page, const QString &nameWithoutCopy)
{
    const QString first = page.text(nameWithoutCopy + QStringLiteral("1"));
    for (int c = 2; c <= 3; ++c)
        EXPECT_EQ(page.text(nameWithoutCopy + QString::number(c)), first) << nameWithoutCopy.toStdString() << c;
    return first;
}

// A woman born abroad (state FRANCIA, province EE) on 29/02/1980, with a municipality of birth
// left over from an Italian birth and her residence in Turin.
inline TSoggetto foreignBornTaxpayer()
{
    TSoggetto s;
    s.cognome = QStringLiteral("ROSSI");
    s.nome = QStringLiteral("ANNA");
    s.sesso = 0;
    s.setNatoilDate(QDate(1980, 2, 29));
    s.natoinstato = QStringLiteral("FRANCIA");
    s.natoincomune = QStringLiteral("ROMA");
    s.natoinprov = QStringLiteral("EE");
    s.cf = QStringLiteral("RSSNNA80B69Z110X");
    s.indirizzo = QStringLiteral("VIA ROMA");
    s.civico = QStringLiteral("1");
    s.comune = QStringLiteral("TORINO");
    s.prov = QStringLiteral("TO");
    return s;
}

// A taxpayer whose names and places are as long as real ones get: a company with a long
// name, a municipality of four words, an address with its number.
inline TSoggetto longNamedTaxpayer()
{
    TSoggetto s = foreignBornTaxpayer();
    s.cognome = QStringLiteral("IMMOBILIARE SANT'AGATA DI MILITELLO S.R.L.");
    s.nome = QStringLiteral("MARIA GIOVANNA ANTONIETTA");
    s.natoinstato.clear();
    s.natoincomune = QStringLiteral("SAN VALENTINO IN ABRUZZO CITERIORE");
    s.natoinprov = QStringLiteral("PE");
    s.indirizzo = QStringLiteral("VIA DEI SANTI GIOVANNI E PAOLO AL CELIO");
    s.civico = QStringLiteral("125/B");
    s.comune = QStringLiteral("SAN VALENTINO IN ABRUZZO CITERIORE");
    s.prov = QStringLiteral("PE");
    return s;
}

} // namespace formstest
