#pragma once
#include <QObject>

class MemTable;
class MemTableModel;

// Tables and print of the Modello RLI: the lists of quadri B to D, which the RLI page edits
// directly, and the yearly rents of quadro E that the print fills. The tables are open for
// the module's whole life (a "Cancella" closes and reopens one, which empties it).
class Tdm_RLI : public QObject {
    Q_OBJECT
public:
    explicit Tdm_RLI(QObject *owner = nullptr);
    ~Tdm_RLI() override;

    // Landlords: CF (16), Cognome (50), Sesso (1), Comune (50), Provincia (2), Nome (50),
    // DataNascita (date), Soggetivita, Cedente, Cessionario (Boolean), NID, id (integer),
    // nonpresenteinatto (Boolean).
    MemTable *dxDatiLocatore = nullptr;
    // Tenants: as the landlords up to id, then tipologia (small integer 1..3).
    MemTable *dxDatiConduttore = nullptr;
    // Properties: CodiceComune, TU, IP, ComuneCatastale (3), Foglio (4), Particela (9),
    // Subalterno (4), Comune (50), CategoriaCatastale, Tipologia, Indirizzo (60), Civico,
    // NImmobile (integer), Provincia, Accatastamento (Boolean), RenditaCatastale (currency),
    // Particela2 (4), ImmobilePertinenza, id (integer), inviacat (Boolean).
    MemTable *dxDatiImmobili = nullptr;
    // Lease links: Cedolare (Boolean), Possesso (float, percent), Immobile, Locatore, idimmo,
    // idloca (integer).
    MemTable *dxLocazioni = nullptr;
    // Landlord declarations: CF (16), Firma (50), id (integer), mark (Boolean).
    MemTable *dxDichiarazioneLocatori = nullptr;
    // Yearly rents of quadro E: anno (small integer, the year number minus one), importo (currency).
    MemTable *dxScaletta = nullptr;

    MemTableModel *dsDatiLocatore = nullptr;
    MemTableModel *dsDatiConduttore = nullptr;
    MemTableModel *dsDatiImmobili = nullptr;
    MemTableModel *dsLocazioni = nullptr;
    MemTableModel *dsDichiarazioneLocatori = nullptr;
    MemTableModel *dsScaletta = nullptr;
};

extern Tdm_RLI *dm_RLI;
