#pragma once

class MemTable;
class QObject;

// The tax codes of registration tax and stamp duty ("dxCodici": codice, Descrizione), in
// the order the lists show them; open, never edited.
MemTable *CreateTaxCodesTable(QObject *owner);
