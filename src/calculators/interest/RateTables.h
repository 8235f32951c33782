#pragma once
#include <QDate>
#include <QList>

// One period of a stored rate table. The yearly rate applies from inizio (inclusive)
// up to the next newer period's inizio; the newest period is open-ended. fine is
// informative only: no computation reads it.
struct RatePeriod {
    QDate inizio;
    QDate fine;       // invalid (null) on the newest period
    double interesse; // yearly rate in percent
};

// A read-only table of rate periods kept newest first, so a walk from the first row
// meets the newest period first.
class RateTable {
public:
    explicit RateTable(QList<RatePeriod> rows);
    const QList<RatePeriod> &rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    const RatePeriod &row(int index) const { return m_rows.at(index); }

private:
    QList<RatePeriod> m_rows;
};

// Italian legal interest rates, shared by every calculator that needs them.
const RateTable &dxInteressi();
// ECB late-payment interest rates.
const RateTable &dxInteressiBCE();
