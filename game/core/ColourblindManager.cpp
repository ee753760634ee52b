#include "game/core/ColourblindManager.h"
