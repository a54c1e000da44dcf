#pragma once
#include "game/run/spawner.h"
