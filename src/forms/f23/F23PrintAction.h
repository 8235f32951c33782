#pragma once

// The print step of the F23 producers: PrintF23 on the filled F23Data, then its messages.
void PrintF23AndReport();
