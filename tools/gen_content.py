#!/usr/bin/env python3
"""Writes the campaign content: assets/data/level_table.json, assets/data/enemy_table.json and
assets/maps/MainGame_<id>.json.

Every level has a map of its own (level N plays MainGame_N), built from one of six layouts
(warehouse, desert street, office floor, docks, rooftop, bunker) in turn. Later levels fill more
of the layout's enemy posts, with tougher types and higher table levels, under a later sky, so
difficulty rises over the campaign. A map carries only the objective of its level's mode: a
bomb or a hostage on a map of another mode would let the player win the wrong way.

Run from the repository root: python3 tools/gen_content.py
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "assets", "data")
MAPS = os.path.join(ROOT, "assets", "maps")

ENEMY_TYPES = ["Knife", "Grenade", "Pistol", "AC32", "AK47", "Famas", "M41A", "MP7",
               "Sniper1", "Sniper2", "UZI", "Vector"]
ENEMY_LEVELS = 5
MODES = ["C4", "Hostage", "DeathMatch"]
LEVELS = 30
TIERS = 3

# Base hit points and damage of each enemy type at level 0; each level adds a share.
ENEMY_BASE = {
    "Knife": (90, 18), "Grenade": (80, 30), "Pistol": (80, 8), "AC32": (110, 11),
    "AK47": (120, 12), "Famas": (110, 11), "M41A": (125, 12), "MP7": (95, 9),
    "Sniper1": (70, 35), "Sniper2": (80, 45), "UZI": (90, 8), "Vector": (100, 10),
}

# Enemy types each tier draws from, in the order posts are filled.
TIER_TYPES = [
    ["Pistol", "Knife", "MP7", "UZI", "Pistol", "Knife", "MP7", "Pistol"],
    ["AK47", "Famas", "MP7", "Knife", "AC32", "Grenade", "UZI", "Pistol", "Famas", "AK47"],
    ["M41A", "Vector", "Sniper1", "AK47", "Grenade", "Knife", "Famas", "Sniper2", "AC32",
     "Vector", "M41A", "UZI", "AK47"],
]
MIN_POSTS, MAX_POSTS = 5, 12   # enemies on the first and on the last level


def hexc(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


# The surface textures of each kind of map: its ground and its blocks by kind.
SURFACES = {
    "Warehouse": {"ground": "concrete", "wall": "metal", "box": "plank", "ramp": "concrete"},
    "Desert Street": {"ground": "sand", "wall": "brick", "box": "concrete", "ramp": "concrete"},
    "Office Floor": {"ground": "concrete", "wall": "concrete", "box": "plank", "ramp": "concrete"},
    "Docks": {"ground": "plank", "wall": "metal", "box": "metal", "ramp": "plank"},
    "Rooftop": {"ground": "concrete", "wall": "brick", "box": "metal", "ramp": "metal"},
    "Bunker": {"ground": "concrete", "wall": "concrete", "box": "metal", "ramp": "concrete"},
}


class Map:
    def __init__(self, name, w, d, ground):
        self.name, self.w, self.d, self.ground = name, w, d, ground
        self.blocks, self.decorations, self.posts = [], [], []
        self.spawn = None
        self.bomb = self.hostage = None

    def block(self, kind, x, z, sx, sy, sz, color, yaw=0.0, y=0.0):
        self.blocks.append({"kind": kind, "position": [x, y, z], "size": [sx, sy, sz],
                            "rotation": [0, yaw, 0], "color": hexc(color)})

    def box(self, x, z, sx, sy, sz, color, yaw=0.0, y=0.0):
        self.block("box", x, z, sx, sy, sz, color, yaw, y)

    def wall(self, x, z, sx, sz, color, h=4.0):
        self.block("wall", x, z, sx, h, sz, color)

    def ramp(self, x, z, sx, sy, sz, color, yaw=0.0):
        self.block("ramp", x, z, sx, sy, sz, color, yaw)

    def perimeter(self, color, h=5.0, t=1.0):
        hw, hd = self.w / 2, self.d / 2
        self.wall(0, hd, self.w + t, t, color, h)
        self.wall(0, -hd, self.w + t, t, color, h)
        self.wall(hw, 0, t, self.d, color, h)
        self.wall(-hw, 0, t, self.d, color, h)

    def deco(self, kind, x, z, color, scale=(1, 1, 1), yaw=0.0, y=0.0):
        self.decorations.append({"kind": kind, "position": [x, y, z], "rotation": [0, yaw, 0],
                                 "scale": list(scale), "color": hexc(color)})

    def post(self, x, z, facing, patrol=(), y=0.0):
        self.posts.append(([x, y, z], facing, [[px, y, pz] for px, pz in patrol]))


def crate_stack(m, x, z, color, n=2):
    m.box(x, z, 1.5, 1.5, 1.5, color)
    if n > 1:
        m.box(x, z, 1.4, 1.4, 1.4, [c * 0.9 for c in color], yaw=20, y=1.5)


def warehouse():
    m = Map("Warehouse", 60, 50, (120, 120, 118))
    wall, shelf, crate = (150, 140, 130), (70, 90, 140), (170, 130, 80)
    m.perimeter(wall, h=7)
    for x in (-18, -6, 6, 18):  # shelving rows with aisles between and a cross aisle
        m.box(x, -8, 3, 3.5, 12, shelf)
        m.box(x, 11, 3, 3.5, 10, shelf)
    for x, z in ((-12, 2), (0, 4), (12, 1), (-24, -18), (24, -17), (-2, -16), (10, 19)):
        crate_stack(m, x, z, crate)
    m.box(22, 20, 14, 3, 8, (110, 110, 110))           # loading platform
    m.ramp(12, 20, 4, 3, 6, (100, 100, 100), yaw=90)   # rises toward the platform
    m.box(-22, 18, 6, 2.5, 3, (200, 170, 40))          # forklift
    m.wall(-12, 14, 0.6, 8, wall, h=3)                 # office partition
    for x in (-26, 26):
        for z in (-10, 5):
            m.deco("barrel", x, z, (60, 110, 60))
    m.deco("pallet", -4, -20, (150, 110, 70))
    m.deco("lamp", 0, 0, (250, 240, 200), y=6.5)
    m.deco("pallet", 14, -20, (150, 110, 70))
    m.spawn = ([0, 0, -21], 0)
    m.bomb = [22, 3, 20]
    m.hostage = [-22, 0, 12]
    for args in [(-12, 6, 180, [(-12, -4), (-9, 9)]), (12, 6, 180, [(12, -4), (12, 16)]),
                 (0, 12, 180, [(-3, 12), (3, 12)]), (22, 12, 200, []), (-22, 8, 150, []),
                 (0, 20, 180, [(-20, 21), (8, 21)]), (24, -6, 270, [(24, 4)]),
                 (-24, -4, 90, [(-24, 6)]), (18, 20, 180, [], 3.0), (-6, 2, 180, []),
                 (9, 1, 180, [(3, 1)]), (-16, 21, 180, [])]:
        m.post(*args[:4], y=args[4] if len(args) > 4 else 0.0)
    return m


def desert_street():
    m = Map("Desert Street", 80, 44, (205, 180, 130))
    stone, stone2, car = (210, 190, 150), (190, 160, 120), (120, 60, 50)
    m.perimeter(stone2, h=8)
    for x in (-30, -14, 2, 18, 32):  # houses along both sides, alleys between
        m.box(x, 15, 10, 6 + (x % 3), 10, stone)
        m.box(x + 4, -15, 9, 5 + (x % 2), 10, stone2)
    m.box(-6, 0, 4, 1.4, 2, car, yaw=15)
    m.box(12, 2, 4, 1.4, 2, (60, 80, 120), yaw=-10)
    m.box(26, -2, 4, 1.4, 2, car, yaw=5)
    for x, z in ((-22, -4), (6, 5), (20, -6)):
        m.deco("sandbags", x, z, (170, 150, 100), scale=(3, 1, 1))
        m.box(x, z, 3, 1.1, 1, (170, 150, 100))
    m.box(-22, 4, 3, 2.5, 2, (160, 110, 70))           # market stall
    m.box(34, 4, 3, 2.5, 2, (160, 110, 70))
    m.ramp(-8, -6, 3, 5, 8, stone2, yaw=180)            # stairs up to a roof
    for x in (-34, -10, 10, 30):
        m.deco("plant", x, 8, (80, 130, 60))
    m.deco("antenna", 2, 15, (90, 90, 90), y=8)
    m.spawn = ([-36, 0, 0], 90)
    m.bomb = [32, 0, 6]
    m.hostage = [8, 0, -8]
    for args in [(-20, 2, 270, [(-20, -6), (-20, 8)]), (-12, -4, 270, []),
                 (0, 6, 270, [(0, -2), (0, 8)]), (10, -4, 270, []), (18, 8, 270, [(26, 8)]),
                 (26, -8, 270, []), (34, -6, 270, [(34, 8)]), (-6, 8, 270, []),
                 (16, -2, 300, []), (-14, 7, 240, []), (28, 0, 270, [(20, 0)]),
                 (36, 8, 240, [])]:
        m.post(*args)
    return m


def office_floor():
    m = Map("Office Floor", 50, 50, (95, 100, 115))
    wall, desk, glass = (200, 200, 195), (150, 120, 90), (150, 190, 210)
    m.perimeter(wall, h=4)
    m.box(0, 0, 8, 4, 8, (120, 120, 130))              # lift core
    for z in (-10, 10):                                 # room walls with door gaps
        for sign in (-1, 1):
            m.wall(sign * 21, z, 8, 0.4, wall, h=3.2)
            m.wall(sign * 10.75, z, 7.5, 0.4, wall, h=3.2)
    for sign in (-1, 1):                                # glass fronts, a door in each
        m.wall(sign * -8, sign * 12.5, 0.4, 5, glass, h=3.2)
        m.wall(sign * -8, sign * 21.5, 0.4, 7, glass, h=3.2)
    for x in (-20, -14, 14, 20):                        # desk clusters in the open plan
        for z in (-4, 4):
            m.box(x, z, 2.4, 0.8, 1.2, desk)
    for x, z in ((-18, 18), (-14, 20), (18, -20), (14, -18), (-20, -18), (20, 18)):
        m.box(x, z, 1.6, 0.8, 0.8, desk)
    m.box(-16, -14, 1.5, 1.6, 0.4, (100, 100, 110))     # cubicle partitions
    m.box(16, 14, 1.5, 1.6, 0.4, (100, 100, 110))
    for x, z in ((-23, 0), (23, 0), (0, 23), (0, -23)):
        m.deco("plant", x, z, (60, 140, 70))
    m.deco("vent", 0, 0, (180, 180, 180), y=4)
    m.deco("lamp", -12, 0, (255, 250, 230), y=3.6)
    m.deco("lamp", 12, 0, (255, 250, 230), y=3.6)
    m.spawn = ([0, 0, -22], 0)
    m.bomb = [-18, 0, 14]
    m.hostage = [18, 0, 20]
    for args in [(-6, 6, 180, [(6, 6)]), (12, 4, 200, []), (-12, -4, 160, []),
                 (-18, 20, 150, [(-12, 14)]), (16, 16, 210, []), (20, -14, 250, [(14, -14)]),
                 (-20, -14, 110, []), (0, 14, 180, [(-4, 20), (4, 20)]), (22, 8, 270, []),
                 (-22, 8, 90, []), (4, -7, 180, []), (0, 20, 180, [])]:
        m.post(*args)
    return m


def docks():
    m = Map("Docks", 80, 60, (130, 130, 125))
    colors = [(180, 60, 40), (40, 90, 160), (60, 140, 70), (200, 150, 40)]
    m.perimeter((90, 90, 95), h=6)
    i = 0
    for x in (-26, -14, 0, 14, 26):                     # container rows
        for z in (-14, 8):
            c = colors[i % 4]
            i += 1
            m.box(x, z, 2.4, 2.6, 6, c)
            if i % 3 == 0:
                m.box(x, z, 2.4, 2.6, 6, colors[(i + 1) % 4], y=2.6)
    m.box(0, 24, 70, 0.8, 6, (110, 85, 60))             # pier deck along the water side
    m.box(-30, 22, 3, 12, 3, (210, 170, 40))            # crane legs
    m.box(30, 22, 3, 12, 3, (210, 170, 40))
    for x, z in ((-8, -2), (8, -4), (20, -2), (-20, 0), (34, -22), (-34, -22)):
        crate_stack(m, x, z, (160, 120, 70), 1 + (x > 0))
    m.ramp(-6, 19, 4, 0.8, 4, (110, 85, 60), yaw=0)
    for x in (-36, -18, 18, 36):
        m.deco("barrel", x, -26, (50, 70, 140))
    m.deco("cone", -4, -20, (240, 120, 20))
    m.deco("cone", 4, -20, (240, 120, 20))
    m.deco("lamp", 0, 0, (255, 230, 180), y=8)
    m.spawn = ([0, 0, -26], 0)
    m.bomb = [22, 0.8, 24]
    m.hostage = [-22, 0, 2]
    for args in [(-8, 2, 180, [(8, 2)]), (8, -8, 180, []), (20, 2, 200, [(20, 16)]),
                 (-20, -6, 160, []), (-32, 10, 120, [(-32, -4)]), (32, 12, 240, []),
                 (0, 16, 180, [(-20, 16), (20, 16)]), (-14, 16, 180, []),
                 (12, 24, 180, [], 0.8), (-26, -2, 90, []), (30, -10, 270, []),
                 (0, 24, 180, [(-12, 24)], 0.8)]:
        m.post(*args[:4], y=args[4] if len(args) > 4 else 0.0)
    return m


def rooftop():
    m = Map("Rooftop", 50, 50, (110, 105, 100))
    parapet, unit = (160, 150, 140), (190, 195, 200)
    m.perimeter(parapet, h=2.5)
    m.box(0, 8, 12, 1.5, 12, (80, 80, 85))              # helipad
    m.ramp(0, -1, 6, 1.5, 6, (80, 80, 85), yaw=0)
    m.ramp(0, 17, 6, 1.5, 6, (80, 80, 85), yaw=180)
    for x, z in ((-16, -12), (-16, 0), (16, -12), (16, 2), (-10, 16), (12, 18)):
        m.box(x, z, 4, 2.2, 3, unit)                    # air-conditioning units
    m.box(-18, 18, 5, 6, 5, (140, 100, 70))             # water tower base
    m.box(18, -20, 6, 3.5, 4, (150, 150, 150))          # stair house
    m.wall(-6, -12, 8, 0.5, parapet, h=1.8)
    m.wall(8, -8, 0.5, 8, parapet, h=1.8)
    for x, z in ((-22, -22), (22, 22), (-22, 6), (22, -6)):
        m.deco("vent", x, z, (170, 170, 170))
    m.deco("antenna", 18, -20, (80, 80, 80), y=3.5)
    m.deco("pipe", -4, 22, (120, 120, 120), scale=(10, 1, 1))
    m.spawn = ([-20, 0, -22], 45)
    m.bomb = [0, 1.5, 8]
    m.hostage = [20, 0, 12]
    for args in [(-10, -4, 180, [(-10, 6)]), (10, -2, 200, []), (0, 8, 180, [(4, 12)], 1.5),
                 (20, -12, 250, []), (-20, 10, 150, [(-20, 2)]), (14, 12, 220, [(8, 22)]),
                 (-4, 20, 180, []), (22, 20, 220, []), (6, -16, 200, []), (-14, 22, 170, []),
                 (22, 4, 260, []), (-22, -8, 60, [])]:
        m.post(*args[:4], y=args[4] if len(args) > 4 else 0.0)
    return m


def bunker():
    m = Map("Bunker", 60, 60, (75, 75, 72))
    concrete, dark = (120, 118, 110), (90, 88, 82)
    m.perimeter(dark, h=5)
    # Corridor walls: a ring corridor around a central chamber, with openings.
    m.wall(-10, 10, 14, 1.5, concrete, h=4.5)
    m.wall(14, 10, 10, 1.5, concrete, h=4.5)
    m.wall(-14, -10, 10, 1.5, concrete, h=4.5)
    m.wall(10, -10, 14, 1.5, concrete, h=4.5)
    m.wall(-10, 0, 1.5, 12, concrete, h=4.5)
    m.wall(10, 2, 1.5, 8, concrete, h=4.5)
    m.wall(-20, 20, 1.5, 14, concrete, h=4.5)          # side chambers
    m.wall(20, -20, 1.5, 14, concrete, h=4.5)
    m.wall(20, 22, 14, 1.5, concrete, h=4.5)
    m.wall(-22, -20, 14, 1.5, concrete, h=4.5)
    for x, z in ((0, -4), (0, 4), (-22, 0), (22, 0), (0, 20), (0, -20)):
        m.box(x, z, 3, 1.1, 1, (140, 125, 90))          # sandbag walls
        m.deco("sandbags", x, z, (140, 125, 90), scale=(3, 1, 1))
    m.box(-26, 26, 4, 2, 2, (70, 90, 70))               # ammunition boxes
    m.box(26, -26, 4, 2, 2, (70, 90, 70))
    m.box(5, 24, 2, 2.5, 2, (100, 100, 100))            # generator
    for x, z in ((-4, -24), (4, -24), (-26, -4), (26, 6)):
        m.deco("lamp", x, z, (255, 200, 120), y=4.3)
    m.deco("pipe", 0, 28, (110, 110, 100), scale=(20, 1, 1), y=3.5)
    m.spawn = ([0, 0, -26], 0)
    m.bomb = [-26, 0, 22]
    m.hostage = [26, 0, -22]
    for args in [(0, -14, 180, [(-16, -14)]), (-16, -4, 90, []), (16, -4, 270, [(16, 6)]),
                 (0, 0, 180, []), (-4, 14, 180, [(-16, 14)]), (16, 16, 200, []),
                 (-26, 14, 160, []), (26, -14, 220, []), (-22, 26, 150, []),
                 (22, -26, 250, [(14, -26)]), (6, 26, 190, []), (26, 26, 210, [(26, 16)])]:
        m.post(*args)
    return m


LAYOUTS = [warehouse, desert_street, office_floor, docks, rooftop, bunker]
# Sky, light and fog per (layout, tier): later tiers move toward dusk and night.
SKIES = [
    [("Day01", (90, 150, 230), (220, 225, 230), (120, 120, 118), 1.1),
     ("Day05", (200, 120, 80), (240, 200, 150), (110, 100, 95), 0.9),
     ("Night18", (20, 25, 60), (70, 70, 110), (40, 40, 45), 0.55)],
    [("Day05", (120, 170, 230), (250, 225, 180), (200, 170, 120), 1.25),
     ("Blend", (220, 140, 90), (250, 200, 140), (180, 150, 110), 1.0),
     ("NightMoutain1", (25, 20, 50), (90, 70, 90), (60, 50, 45), 0.5)],
    [("CloudCity", (150, 170, 200), (220, 225, 235), (110, 110, 120), 1.0),
     ("SciFicity", (60, 80, 140), (150, 160, 200), (70, 75, 90), 0.85),
     ("Nigh", (10, 12, 30), (50, 55, 90), (30, 30, 40), 0.45)],
    [("LowPolySkyBox", (100, 160, 220), (210, 230, 240), (120, 130, 140), 1.1),
     ("Purplish", (120, 80, 150), (230, 170, 170), (100, 90, 110), 0.9),
     ("NightMoutain2", (15, 20, 45), (60, 70, 100), (30, 35, 45), 0.5)],
    [("Day01", (80, 140, 230), (210, 225, 240), (130, 130, 130), 1.2),
     ("MagicCliffs", (230, 130, 100), (250, 210, 160), (140, 120, 110), 0.95),
     ("CosmicDrawn", (30, 10, 60), (110, 60, 120), (40, 30, 50), 0.55)],
    [("Blend", (110, 120, 130), (170, 170, 165), (70, 70, 68), 0.8),
     ("Night18", (40, 40, 60), (100, 95, 100), (50, 50, 50), 0.6),
     ("Nigh", (10, 10, 20), (40, 40, 55), (25, 25, 28), 0.4)],
]


def tier_of(i):
    return min(i * TIERS // LEVELS, TIERS - 1)


def posts_of(i):
    return MIN_POSTS + round((MAX_POSTS - MIN_POSTS) * i / (LEVELS - 1))


def mode_of(i):
    return MODES[(i + i // len(LAYOUTS)) % 3]


def level_rows():
    rows = []
    for i in range(LEVELS):
        mode = mode_of(i)
        rows.append({"LevelID": i + 1, "MapId": i + 1, "ModeType": mode,
                     "KillTerrorist": posts_of(i) - 1 if mode == "DeathMatch" else 0})
    return rows


def enemy_rows():
    rows = []
    for t, name in enumerate(ENEMY_TYPES):
        hp, dmg = ENEMY_BASE[name]
        for lv in range(ENEMY_LEVELS):
            rows.append({"EnemyType": name, "Id": t * 100 + lv, "Lv": lv,
                         "Hp": int(hp * (1 + 0.25 * lv)), "Damage": int(round(dmg * (1 + 0.2 * lv)))})
    return rows


def inside_block(p, b):
    """True when a standing point is inside a solid, unrotated-in-pitch block (ramps excluded)."""
    if b["kind"] == "ramp":
        return False
    bx, by, bz = b["position"]
    sx, sy, sz = b["size"]
    yaw = math.radians(b["rotation"][1])
    dx, dz = p[0] - bx, p[2] - bz
    lx = dx * math.cos(yaw) - dz * math.sin(yaw)
    lz = dx * math.sin(yaw) + dz * math.cos(yaw)
    return abs(lx) < sx / 2 and abs(lz) < sz / 2 and by - 0.01 <= p[1] < by + sy - 0.01


def build(i):
    layout, tier, mode = i % len(LAYOUTS), tier_of(i), mode_of(i)
    m = LAYOUTS[layout]()
    sky, top, horizon, ground_tint, intensity = SKIES[layout][tier]
    enemies = []
    lo = tier                                  # table levels lo..hi, rising with the level
    hi = min(ENEMY_LEVELS - 1, lo + 1 + (i % 10) // 5)
    types = TIER_TYPES[tier]
    for k in range(posts_of(i)):
        pos, facing, patrol = m.posts[k]
        enemies.append({"type": types[k % len(types)], "level": lo + (k % (hi - lo + 1)),
                        "position": pos, "facing": facing, "patrol": patrol})
    night = intensity < 0.7
    doc = {
        "id": i + 1,
        "name": m.name,
        "size": [m.w, m.d],
        "ground": hexc(m.ground),
        "surfaces": SURFACES[m.name],
        "sky": {"type": sky, "top": hexc(top), "horizon": hexc(horizon),
                "bottom": hexc(ground_tint)},
        "light": {"direction": [-0.4 + 0.2 * layout / 5, -1.0, 0.3], "color":
                  hexc((255, 240, 220) if not night else (170, 180, 255)),
                  "intensity": intensity, "ambient": hexc([c * 0.5 for c in horizon])},
        "fog": {"enabled": night or layout == 5, "color": hexc(horizon),
                "start": 20.0 if night else 35.0, "end": 90.0 if night else 140.0},
        "spawn": {"position": m.spawn[0], "facing": m.spawn[1]},
        "blocks": m.blocks,
        "enemies": enemies,
        "bomb": ({"position": m.bomb, "facing": 0, "trigger": [3, 2.5, 3]}
                 if mode == "C4" else None),
        "hostage": ({"position": m.hostage, "facing": 0, "trigger": [2.5, 2.5, 2.5]}
                    if mode == "Hostage" else None),
        "decorations": m.decorations,
    }
    points = [("spawn", m.spawn[0])] + [("enemy %d" % i, e["position"]) for i, e in
                                        enumerate(enemies)]
    if doc["bomb"]:
        points.append(("bomb", m.bomb))
    if doc["hostage"]:
        points.append(("hostage", m.hostage))
    for what, p in points:
        for i, b in enumerate(m.blocks):
            if inside_block(p, b):
                raise SystemExit("%s: %s %s is inside block %d" % (m.name, what, p, i))
    return doc


CELL, RADIUS, STEP = 0.5, 0.35, 0.6


def surface(b, x, z):
    yaw = math.radians(b["rotation"][1])
    dx, dz = x - b["position"][0], z - b["position"][2]
    lx = dx * math.cos(yaw) - dz * math.sin(yaw)
    lz = dx * math.sin(yaw) + dz * math.cos(yaw)
    pad = 0.0 if b["kind"] == "ramp" else RADIUS
    sx, sy, sz = b["size"]
    if abs(lx) > sx / 2 + pad or abs(lz) > sz / 2 + pad:
        return 0.0
    if b["kind"] == "ramp":
        return b["position"][1] + sy * (lz / sz + 0.5)
    return b["position"][1] + sy


def walk_check(doc, dump=False):
    """Flood-fills the walkable surface from the spawn (steps of at most STEP metres) and
    returns the standing points that cannot be reached, as the map tests do."""
    w, d = doc["size"]
    nx, nz = int(w / CELL), int(d / CELL)
    h = [[max([0.0] + [surface(b, -w / 2 + (x + .5) * CELL, -d / 2 + (z + .5) * CELL)
                       for b in doc["blocks"]]) for x in range(nx)] for z in range(nz)]

    def cell(p):
        return (min(max(int((p[0] + w / 2) / CELL), 0), nx - 1),
                min(max(int((p[2] + d / 2) / CELL), 0), nz - 1))

    seen = [[False] * nx for _ in range(nz)]
    sx, sz = cell(doc["spawn"]["position"])
    seen[sz][sx] = True
    todo = [(sx, sz)]
    while todo:
        x, z = todo.pop()
        for ax, az in ((x + 1, z), (x - 1, z), (x, z + 1), (x, z - 1)):
            if 0 <= ax < nx and 0 <= az < nz and not seen[az][ax] and \
                    abs(h[az][ax] - h[z][x]) <= STEP:
                seen[az][ax] = True
                todo.append((ax, az))

    def ok(p):
        x, z = cell(p)
        return seen[z][x] and abs(h[z][x] - p[1]) <= STEP

    points = []
    for i, e in enumerate(doc["enemies"]):
        points.append(("enemies[%d]" % i, e["position"]))
        points += [("enemies[%d].patrol" % i, p) for p in e["patrol"]]
    for key in ("bomb", "hostage"):
        if doc[key]:
            points.append((key, doc[key]["position"]))
    bad = [(what, p) for what, p in points if not ok(p)]
    if dump:
        marks = {cell(p): "X" for _, p in bad}
        for _, p in points:
            marks.setdefault(cell(p), "e")
        marks[(sx, sz)] = "S"
        for z in reversed(range(0, nz, 2)):
            print("".join(marks.get((x, z), marks.get((x, z + 1), "." if seen[z][x] else
                                    ("#" if h[z][x] > STEP else ","))) for x in range(0, nx)))
    return bad


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(MAPS, exist_ok=True)
    rows = level_rows()
    write(os.path.join(DATA, "level_table.json"), {"rawLevelMainGames": rows})
    write(os.path.join(DATA, "enemy_table.json"), {"rawEnemys": enemy_rows()})
    for name in os.listdir(MAPS):
        if name.startswith("MainGame_") and name.endswith(".json"):
            os.remove(os.path.join(MAPS, name))
    for i in range(LEVELS):
        doc = build(i)
        bad = walk_check(doc)
        if bad:
            walk_check(doc, dump=True)
            raise SystemExit("MainGame_%d (%s): cannot be reached: %s" % (i + 1, doc["name"], bad))
        write(os.path.join(MAPS, "MainGame_%d.json" % (i + 1)), doc)


if __name__ == "__main__":
    main()
