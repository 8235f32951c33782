#pragma once

class QString;
class QTableView;
class QWidget;

// "Esporta in Excel" of the grids: asks for the file through the dialog service (an .xlsx
// workbook), writes the grid's shown columns and rows and reports a failure with
// "Errore nella generazione del file Excel ..." (kind Errore). Answers true when the file
// was written; false when the dialog was cancelled or the export failed.
bool ExportGridWithDialog(QWidget *parent, const QTableView &view);
// The same without the dialog, for a file already chosen.
bool ExportGridReporting(const QTableView &view, const QString &fileName);
