#include "subjects/TSoggetto.h"
#include "core/IniFile.h"
#include "core/ItalianFormat.h"
#include "core/Messages.h"
#include <QFileInfo>
#include <cmath>

namespace {
const QString kSection = QString::fromLatin1(kSubjectSection);

QString key(const char *k) { return QString::fromLatin1(k); }
} // namespace

QDate TSoggetto::natoilDate() const { return natoil == 0 ? QDate() : SerialToDate(natoil); }

void TSoggetto::setNatoilDate(const QDate &date) { natoil = date.isValid() ? DateToSerial(date) : 0; }

bool TSoggetto::SaveToFile(const QString &fileName) const
{
    IniFile ini(fileName);
    // An existing file that cannot be read is not overwritten: its other sections would be lost.
    bool ok = ini.load();
    if (ok) {
        ini.writeInteger(kSection, key("tipo"), tipo);
        ini.writeInteger(kSection, key("sesso"), sesso);
        ini.writeString(kSection, key("natoil"), QString::number(qint64(std::trunc(natoil))));
        ini.writeString(kSection, key("nome"), nome);
        ini.writeString(kSection, key("cognome"), cognome);
        ini.writeString(kSection, key("cf"), cf);
        ini.writeString(kSection, key("natoinstato"), natoinstato);
        ini.writeString(kSection, key("natoinprov"), natoinprov);
        ini.writeString(kSection, key("natoincomune"), natoincomune);
        ini.writeString(kSection, key("comune"), comune);
        ini.writeString(kSection, key("cap"), cap);
        ini.writeString(kSection, key("prov"), prov);
        ini.writeString(kSection, key("indirizzo"), indirizzo);
        ini.writeString(kSection, key("civico"), civico);
        ini.writeString(kSection, key("interno"), interno);
        ini.writeBool(kSection, key("SoggettivitaIVA"), SoggettivitaIVA);
        ok = ini.save();
    }
    if (!ok)
        ShowTaskMessage(QStringLiteral("Errore nella scrittura del file ") + fileName, mkErrore);
    return ok;
}

void TSoggetto::ReadFields(const IniFile &ini)
{
    tipo = ini.readInteger(kSection, key("tipo"), 0);
    sesso = ini.readInteger(kSection, key("sesso"), 0);
    natoil = ini.readInteger(kSection, key("natoil"), 0);
    nome = ini.readString(kSection, key("nome"));
    cognome = ini.readString(kSection, key("cognome"));
    cf = ini.readString(kSection, key("cf"));
    natoinstato = ini.readString(kSection, key("natoinstato"));
    natoinprov = ini.readString(kSection, key("natoinprov"));
    natoincomune = ini.readString(kSection, key("natoincomune"));
    comune = ini.readString(kSection, key("comune"));
    cap = ini.readString(kSection, key("cap"));
    prov = ini.readString(kSection, key("prov"));
    indirizzo = ini.readString(kSection, key("indirizzo"));
    civico = ini.readString(kSection, key("civico"));
    interno = ini.readString(kSection, key("interno"));
    SoggettivitaIVA = ini.readBool(kSection, key("SoggettivitaIVA"), false);
}

std::unique_ptr<TSoggetto> TSoggetto::CreateFromFile(const QString &fileName)
{
    auto s = std::make_unique<TSoggetto>();
    s->IsProprietario = false;
    if (QFileInfo(fileName).suffix().compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0) {
        try {
            if (!s->LoadFromVCard(fileName)) {
                ShowTaskMessage(QStringLiteral("Errore nel caricamento del soggetto dal file '") + fileName +
                                    QStringLiteral("'"),
                                mkErrore);
                return s;
            }
        } catch (const LoadAbandoned &) {
            return nullptr;
        }
    } else {
        IniFile ini(fileName);
        // A missing file, or one without the section, reads as an empty person.
        if (!ini.load()) {
            ShowTaskMessage(QStringLiteral("Errore nella lettura del file ") + fileName, mkErrore);
            return s;
        }
        s->ReadFields(ini);
    }
    // A company keeps one place: fill the office and the residence from each other.
    if (s->tipo == 1) {
        if (s->natoincomune.isEmpty())
            s->natoincomune = s->comune;
        if (s->natoinprov.isEmpty())
            s->natoinprov = s->prov;
        if (s->comune.isEmpty())
            s->comune = s->natoincomune;
        if (s->prov.isEmpty())
            s->prov = s->natoinprov;
    }
    return s;
}

// vCard import comes with the vCard reader; until then no card is read and the caller
// reports the load error.
bool TSoggetto::LoadFromVCard(const QString &)
{
    return false;
}
