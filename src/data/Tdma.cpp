#include "data/Tdma.h"

Tdma *dma = nullptr;

Tdma::Tdma(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dma"));
}

void Tdma::OpenDatabase()
{
    m_open = true;
}
