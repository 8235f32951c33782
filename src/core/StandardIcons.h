#pragma once
#include <QIcon>
#include <QStyle>

// The style's standard icon, made once per style: a standard icon reads and decodes every size
// of its image files, which at start-up adds up over the pages that show such icons.
QIcon CachedStandardIcon(const QStyle *style, QStyle::StandardPixmap icon);
