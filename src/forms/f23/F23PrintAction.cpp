#include "forms/F23PrintAction.h"
#include "docs/DocumentEngineDialog.h"
#include "forms/F23.h"

void PrintF23AndReport() { ShowDocumentMessages(PrintF23()); }
