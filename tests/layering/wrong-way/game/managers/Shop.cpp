#include "game/managers/Shop.h"
#include "game/ui/ShopWindow.h"
