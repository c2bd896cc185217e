#pragma once
// Enumerations carried by the bus events; the game uses these as its own.
#include "core/bar_type.h"
#include "core/pistol.h"
#include "core/rifle.h"
#include "core/weapon_type.h"
