#pragma once
#include "docs/Report.h"

class QPrinter;

// Prints the pages the printer's range names (fromPage/toPage, from 1; 0 = all). ActualSize
// prints 1:1 on a sheet of the page's own size, FitToA4 scales each page to fit an A4
// sheet; keepPrinterLayout leaves the sheet the user chose in page setup and places (or
// fits) the page on it. Copies are repeated here when the printer cannot make them.
// Throws ReportError when printing cannot start.
void PrintPreparedDocument(const PreparedDocument &doc, QPrinter &printer, Report::PrintScaling scaling,
                           bool keepPrinterLayout = false);
