#pragma once
#include <functional>

class Report;

// Shows a prepared report to the user and detaches it again; false when it could not be
// shown. The preview window installs itself here, so that the modules that fill reports
// need no window of their own.
using ReportViewer = std::function<bool(Report &report)>;
void SetReportViewer(ReportViewer viewer);
bool ViewReport(Report &report);
