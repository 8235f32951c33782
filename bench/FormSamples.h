#pragma once
// The sample data of the print benchmarks, filled the way the pages fill the data modules.
class TdmRep_Mod69;
class Tdm_RLI;
class Tdm_f24Erario;
struct Modello69Request;
struct RLIQuadroAInput;

// A three-form F24 with every section full (12 IMU, 18 Erario, 12 INPS, 12 Regioni, 9 and 6
// rows of the other bodies).
void FillF24Sample(TdmRep_Mod69 &dm);
// A Modello 69 of that many subjects (half of them landlords) and property units, and the
// request that prints it (every quadro).
void FillModello69Sample(TdmRep_Mod69 &dm, int subjects, int units);
Modello69Request Modello69SampleRequest();
// A Modello RLI of n landlords, tenants and properties (n at most 10), and its quadro A.
void FillRliSample(Tdm_RLI &dm, int n);
RLIQuadroAInput RliSampleInput();
// An F24 Elide taxpayer with that many rows of elements (28 rows a page).
void FillF24ElideSample(Tdm_f24Erario &dm, int rows);
