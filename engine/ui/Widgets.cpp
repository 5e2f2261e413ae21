// Minimal widgets; the toolkit grows here.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
