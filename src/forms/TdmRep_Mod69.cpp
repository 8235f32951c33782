#include "forms/TdmRep_Mod69.h"

TdmRep_Mod69 *dmRep_Mod69 = nullptr;

TdmRep_Mod69::TdmRep_Mod69(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dmRep_Mod69"));
}
