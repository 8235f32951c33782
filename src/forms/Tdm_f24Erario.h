#pragma once
#include <QObject>

// Rows of the F24 Elide and their print.
class Tdm_f24Erario : public QObject {
    Q_OBJECT
public:
    explicit Tdm_f24Erario(QObject *owner = nullptr);
};

extern Tdm_f24Erario *dm_f24Erario;
