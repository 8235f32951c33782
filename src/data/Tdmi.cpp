#include "data/Tdmi.h"

Tdmi *dmi = nullptr;

Tdmi::Tdmi(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dmi"));
}

void Tdmi::OpenDatabase()
{
    m_open = true;
}
