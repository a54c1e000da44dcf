#include "game/run/spawner.h"
#include "game/road/saw.h"
