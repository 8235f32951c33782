#include "calculators/interest/RateTables.h"
#include <algorithm>

RateTable::RateTable(QList<RatePeriod> rows) : m_rows(std::move(rows))
{
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const RatePeriod &a, const RatePeriod &b) { return a.inizio > b.inizio; });
}

namespace {
RatePeriod period(int y1, int m1, int d1, int y2, int m2, int d2, double rate)
{
    return RatePeriod{QDate(y1, m1, d1), y2 ? QDate(y2, m2, d2) : QDate(), rate};
}
} // namespace

// The rates are part of the program: a change of rate comes with a new release.
const RateTable &dxInteressi()
{
    static const RateTable table({
        period(1942, 4, 21, 1990, 12, 15, 5),   period(1990, 12, 16, 1996, 12, 31, 10),
        period(1997, 1, 1, 1998, 12, 31, 5),    period(1999, 1, 1, 2000, 12, 31, 2.5),
        period(2001, 1, 1, 2001, 12, 31, 3.5),  period(2002, 1, 1, 2003, 12, 31, 3),
        period(2004, 1, 1, 2007, 12, 31, 2.5),  period(2008, 1, 1, 2009, 12, 31, 3),
        period(2010, 1, 1, 2010, 12, 31, 1),    period(2011, 1, 1, 2011, 12, 31, 1.5),
        period(2012, 1, 1, 2013, 12, 31, 2.5),  period(2014, 1, 1, 2014, 12, 31, 1),
        period(2015, 1, 1, 2015, 12, 31, 0.5),  period(2016, 1, 1, 2016, 12, 31, 0.2),
        period(2017, 1, 1, 2017, 12, 31, 0.1),  period(2018, 1, 1, 2018, 12, 31, 0.3),
        period(2019, 1, 1, 2019, 12, 31, 0.8),  period(2020, 1, 1, 2020, 12, 31, 0.05),
        period(2021, 1, 1, 2021, 12, 31, 0.01), period(2022, 1, 1, 2022, 12, 31, 1.25),
        period(2023, 1, 1, 2023, 12, 31, 5),    period(2024, 1, 1, 0, 0, 0, 2.5),
    });
    return table;
}

const RateTable &dxInteressiBCE()
{
    static const RateTable table({
        period(2002, 11, 7, 2002, 12, 31, 3.35), period(2003, 1, 1, 2003, 6, 30, 2.85),
        period(2003, 7, 1, 2003, 12, 31, 2.1),   period(2004, 1, 1, 2004, 6, 30, 2.02),
        period(2004, 7, 1, 2004, 12, 31, 2.01),  period(2005, 1, 1, 2005, 6, 30, 2.09),
        period(2005, 7, 1, 2005, 12, 31, 2.05),  period(2006, 1, 1, 2006, 6, 30, 2.25),
        period(2006, 7, 1, 2006, 12, 31, 2.83),  period(2007, 1, 1, 2007, 6, 30, 3.58),
        period(2007, 7, 1, 2007, 12, 31, 4.07),  period(2008, 1, 1, 2008, 6, 30, 4.2),
        period(2008, 7, 1, 2008, 12, 31, 4.1),   period(2009, 1, 1, 2009, 6, 30, 2.5),
        period(2009, 7, 1, 2011, 6, 30, 1),      period(2011, 7, 1, 2011, 12, 31, 1.25),
        period(2012, 1, 1, 2012, 12, 31, 1),     period(2013, 1, 1, 2013, 6, 30, 0.75),
        period(2013, 7, 1, 2013, 12, 31, 0.5),   period(2014, 1, 1, 2014, 6, 30, 0.25),
        period(2014, 7, 1, 2014, 12, 31, 0.15),  period(2015, 1, 1, 2016, 6, 30, 0.05),
        period(2016, 7, 1, 2022, 12, 31, 0),     period(2023, 1, 1, 0, 0, 0, 2.5),
    });
    return table;
}
