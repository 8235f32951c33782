#pragma once
#include <Qt>

// Item-data roles that the grid model, the grid delegate, the table printer and the
// Excel exporter share beyond Qt's own.
namespace TableRole {
enum : int {
    RawValue = Qt::UserRole + 64, // the stored value (Null: an invalid QVariant)
    TopLineColor,                 // QColor: a one-pixel line along the cell's top edge
    NumberFormat,                 // Excel number format of a numeric cell ("#,##0.00")
    Footer,                       // headerData(section, Qt::Horizontal): the footer text under a column
    ExportValue,                  // what an Excel export writes: a typed value (number, date, bool) or text
};
}
