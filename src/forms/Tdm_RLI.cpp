#include "forms/Tdm_RLI.h"

Tdm_RLI *dm_RLI = nullptr;

Tdm_RLI::Tdm_RLI(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dm_RLI"));
}
