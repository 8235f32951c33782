#include "forms/mod69/Modello69Form.h"

Modello69ActBoxes Modello69BoxesShown(int adempimento)
{
    switch (adempimento) {
    case 0:
    case 1:
        return {false, true, false};
    case 2:
        return {true, true, true};
    default:
        return {};
    }
}
