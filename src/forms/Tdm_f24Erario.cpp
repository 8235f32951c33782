#include "forms/Tdm_f24Erario.h"

Tdm_f24Erario *dm_f24Erario = nullptr;

Tdm_f24Erario::Tdm_f24Erario(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dm_f24Erario"));
}
