#pragma once
#include "data/TableSchema.h"

// The reference database adb.sqlite: municipalities, foreign states, provinces, banks,
// bank branches, VAT offices and revenue-agency offices. A new file is filled from the
// seed folder: comuni.csv and stati.csv must be there; "<table>.csv" of any other table is
// imported when present; without provs.csv the provinces are those of the current
// municipalities.
DatabaseDef AdbDefinition();
