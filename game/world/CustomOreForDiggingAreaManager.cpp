#include "game/world/CustomOreForDiggingAreaManager.h"
