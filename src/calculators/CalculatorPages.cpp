#include "calculators/CalculatorPages.h"
