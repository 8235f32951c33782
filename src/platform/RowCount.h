#pragma once

class MemTable;
class QSpinBox;

// Keeps a row-count editor equal to the rows of its table after every change of the rows
// (a hand-off, a load, a reset, a row added or removed in the grid). The count is set without
// running the page's own synchroniser, and its maximum grows while the rows are more than the
// editor's own maximum (no row is lost to a count that cannot show it).
void FollowRowCount(QSpinBox *count, MemTable *table);
