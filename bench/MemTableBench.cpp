// Timings of the in-memory table on lists far longer than the forms make.
#include "platform/MemTable.h"
#include "platform/MemTableModel.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
void report(const char *what, QElapsedTimer &timer)
{
    std::printf("%-48s %8.1f ms\n", what, double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    MemTable t;
    t.addField("valore", FieldType::Float);
    t.addField("op", FieldType::String, 40);
    t.addField("nota", FieldType::String, 100);
    t.addField("importo", FieldType::Currency);
    t.addField("mark", FieldType::Boolean);
    t.open();
    MemTableModel model(&t);
    std::printf("%d rows\n", n);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i) {
        t.append();
        t.setValue("valore", i * 1.5);
        t.setValue("op", " +");
        t.setValue("importo", (i % 97) * 0.01);
        t.setValue("mark", i % 10 == 0);
        t.post();
    }
    report("append + post, grid model attached", timer);
    double total = 0;
    for (t.first(); !t.eof(); t.next())
        total += t.value("valore").toDouble();
    report("first/next/eof loop reading one field", timer);
    for (int r = 0; r < t.recordCount(); ++r)
        (void)model.index(r, 0).data();
    report("display text of one column, every row", timer);
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.setValue("valore", t.value("valore").toDouble() + 1);
        t.post();
    }
    report("edit + post every row", timer);
    (void)t.sum("importo");
    report("sum of a money field", timer);
    t.setSortedField("importo");
    report("sort by a field", timer);
    for (int i = 0; i < n / 10; ++i)
        t.appendRecord({{"valore", i}, {"importo", (i % 13) * 0.5}});
    report("append n/10 rows into the sorted order", timer);
    t.setFilter([](const MemRecord &r) { return r.value("mark").toBool(); });
    t.setFiltered(true);
    report("filter", timer);
    t.setFiltered(false);
    t.setSortedField({});
    while (t.recordCount() > n / 2) {
        t.last();
        t.remove();
    }
    report("delete the last half, row by row", timer);
    t.close();
    report("close", timer);
    std::printf("(check %g)\n", total);
    return 0;
}
