#include "docs/TFormRepPreview.h"

TFormRepPreview *FormRepPreview = nullptr;

TFormRepPreview::TFormRepPreview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRepPreview"));
}
