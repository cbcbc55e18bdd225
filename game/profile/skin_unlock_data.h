#pragma once
// The record lives below the run, whose end waits on unlocks; the profile keeps this name for it.
#include "game/core/skin_unlock_data.h"
