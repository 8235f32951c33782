#include "forms/f23/F23PrintAction.h"
#include "docs/DocumentEngineDialog.h"
#include "forms/f23/F23.h"

void PrintF23AndReport() { ShowDocumentMessages(PrintF23()); }
