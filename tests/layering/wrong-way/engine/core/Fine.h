#pragma once
#include <vector>

#include "engine/core/Vector.h"
