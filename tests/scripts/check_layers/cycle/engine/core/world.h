#pragma once
#include "game/road/saw.h"
