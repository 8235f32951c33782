#include "app/TFormPluvexMain.h"

// The content of every tab: each page is a widget of its own folder.
void TFormPluvexMain::buildPages()
{
}
