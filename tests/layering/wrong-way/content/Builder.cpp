#include "engine/physics/internal/World.h"
  #  include "app/GameSession.h"
