#pragma once
#include <QObject>

// Tables and print of the Modello RLI.
class Tdm_RLI : public QObject {
    Q_OBJECT
public:
    explicit Tdm_RLI(QObject *owner = nullptr);
};

extern Tdm_RLI *dm_RLI;
