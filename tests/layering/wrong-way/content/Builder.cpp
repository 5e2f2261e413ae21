#include "app/GameSession.h"
#include "engine/physics/internal/World.h"
