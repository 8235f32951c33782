#pragma once
#include <QObject>

// Tables and print of the Modello 69 and of the F24.
class TdmRep_Mod69 : public QObject {
    Q_OBJECT
public:
    explicit TdmRep_Mod69(QObject *owner = nullptr);
};

extern TdmRep_Mod69 *dmRep_Mod69;
