#pragma once

// The print step of the F23 producers: PrintF23 on the filled F23Data, then its messages.
void PrintF23AndReport();
// A fresh installation has no revenue offices, so the F23 would print without the office's
// code: says so, with how to add one, the first time (told) it matters.
void TellEmptyOfficeListOnce(bool &told);
