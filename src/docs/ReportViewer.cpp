#include "docs/ReportViewer.h"

namespace {
ReportViewer &viewerSlot()
{
    static ReportViewer v;
    return v;
}
} // namespace

void SetReportViewer(ReportViewer viewer) { viewerSlot() = std::move(viewer); }

bool ViewReport(Report &report) { return viewerSlot() ? viewerSlot()(report) : false; }
