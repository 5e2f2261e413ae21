#pragma once
#include "engine/physics/internal/Shape.h"
