#pragma once

class TdmRep_Mod69;

// Lets the data module show its messages through the message service and its reports in
// the report preview window.
void ConnectReportModuleUi(TdmRep_Mod69 &module);
