#include "core/TabCaptions.h"
#include <QTabWidget>

void PadTabCaptions(QTabWidget *pageControl)
{
    if (!pageControl)
        return;
    for (int i = 0; i < pageControl->count(); ++i)
        pageControl->setTabText(i, pageControl->tabText(i).trimmed() + QStringLiteral("        "));
}
