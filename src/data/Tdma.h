#pragma once
#include <QObject>

// Reference data of adb: municipalities, states, provinces, banks, offices.
class Tdma : public QObject {
    Q_OBJECT
public:
    explicit Tdma(QObject *owner = nullptr);
    // Opens the database on first need; later calls do nothing.
    void OpenDatabase();
    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
};

extern Tdma *dma;
