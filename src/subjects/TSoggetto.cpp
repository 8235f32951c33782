#include "subjects/TSoggetto.h"
