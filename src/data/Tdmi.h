#pragma once
#include <QObject>

// Reference data of idb: the monthly ISTAT index variations.
class Tdmi : public QObject {
    Q_OBJECT
public:
    explicit Tdmi(QObject *owner = nullptr);
    // Opens the database on first need; later calls do nothing.
    void OpenDatabase();
    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
};

extern Tdmi *dmi;
