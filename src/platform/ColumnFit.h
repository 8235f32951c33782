#pragma once

class QString;
class QTableView;

// Keeps every column of a grid as wide as its caption needs (in bold when the header draws the
// caption of a selected column so; over the lines of a header that wraps) and as the cells of its
// rows need; the room left over is shared out in proportion, and a grid whose columns need
// more than its width scrolls sideways instead of cutting them. The widths follow the grid's
// size, its rows and their values; a change of the rows or values made while the focus is in the
// grid (the user editing it) waits until the focus has left it, so the columns do not move under
// the next click. The header's sections become user-resizable.
void FitColumnsToContents(QTableView *view);
// A column that wants the room this text needs in its cells (a codice fiscale, a municipality's
// name), so that it shows whole while it is being typed or chosen, before the widths follow the
// value. It is given out of the room the other columns leave, before that room is shared out:
// the grid never scrolls sideways for it (one that scrolls for its cells gives it whole).
void SetColumnWantedText(QTableView *view, int column, const QString &text);
