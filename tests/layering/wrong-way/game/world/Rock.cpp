#include <btBulletDynamicsCommon.h>
#include "engine/core/Vector.h"
