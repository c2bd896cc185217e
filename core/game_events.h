#pragma once
// The events of the game's bus, the one table: plain data, overwritten by their raiser before
// each raise. Each class has its own header; this one brings them all.
#include "core/ads_rev_paid_event.h"
#include "core/aim_shot_event.h"
#include "core/enemy_dead_event.h"
#include "core/equip_pistol_event.h"
#include "core/equip_rifle_event.h"
#include "core/game_win_event.h"
#include "core/gold_event.h"
#include "core/lose_panel_event.h"
#include "core/reloa_done_event.h"
#include "core/select_pistol_event.h"
#include "core/select_rifle_event.h"
#include "core/select_tap_event.h"
#include "core/shot_event.h"
#include "core/swap_weapon_event.h"
