#include "forms/common/TdmRep_Mod69Ui.h"
#include "core/Messages.h"
#include "docs/TFormRepPreview.h"
#include "forms/common/TdmRep_Mod69.h"

void ConnectReportModuleUi(TdmRep_Mod69 &module)
{
    // one OK button: the box closes like any other
    module.MessageHook = [](const QString &text, MessageKind kind) { ShowTaskMessage(text, kind); };
    module.ShowReportHook = [](Report &report) { return ShowReport(report); };
}
