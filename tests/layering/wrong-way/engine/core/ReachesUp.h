#pragma once
#include "game/ui/Panel.h"
