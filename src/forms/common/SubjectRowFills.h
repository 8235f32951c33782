#pragma once
#include <QString>

class SubjectGrid;

// What a standard subject grid fills in by itself from the reference data: the codice
// fiscale from the birth data, and the provinces from the municipality typed. The database
// is opened when needed; a failure to open it is reported and nothing is filled.

// The province ("prov") of a municipality (exact name): the current record of the
// municipality table when it is that one, else the first match. False when none.
bool FindProvinceOfMunicipality(const QString &name, QString &prov);

// Person only, with sex, name, surname, birth date and birth municipality given (else
// nothing happens, without a message): the code from the birth data into the code row.
// A code that cannot be computed (unknown place) leaves the row as it was; explain (the
// row's button) then says which place was not found.
void ComputeSubjectCodiceFiscale(SubjectGrid *subject, bool explain = false);

// Birth province, as the row is entered: "EE" for a person born in a state other than
// "ITALIA" (whatever the row held); otherwise, when the row is empty, the province of the
// birth municipality.
void FillBirthProvince(SubjectGrid *subject);

// Residence province, as the row is entered: when it is empty, the province of the
// residence municipality.
void FillResidenceProvince(SubjectGrid *subject);

// Both province rows of a standard grid fill themselves as they are entered, as above; a
// failure is reported.
void FillProvincesOnEntry(SubjectGrid *subject);
