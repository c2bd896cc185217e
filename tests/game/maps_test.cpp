/*
 * Checks the maps the game ships with and the loader that reads them. The shipped data is loaded
 * once and shared by two tests: one lays a walking grid over each map to prove that enemies,
 * patrol points, bomb and hostage can be reached from the spawn, the other compares the thirds of
 * the campaign for rising difficulty. The loader tests work on a small map held as JSON text, read
 * first as it stands and with surfaces added, then with one value broken at a time, where each
 * error has to name the file and the field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/flow/data/game_data_loader.h"
#include "game/flow/data/map_loader.h"

namespace {

using game::MapBlock;
using game::MapBlockKind;
using game::MapData;
using Json = nlohmann::json;

// The static is filled on the first call and reused after that, so a load failure is reported in
// whichever test calls first.
const game::GameData& Shipped() {
    static const game::GameData data = [] {
        game::GameData d;
        std::string error;
        EXPECT_TRUE(game::GameDataLoader::Load(BP_ASSETS_DIR, d, error)) << error;
        return d;
    }();
    return data;
}

// A walkability grid of a map: each cell's standing height (tallest surface over it, blocks
// widened by the player's radius), and a flood fill from the spawn that climbs at most a step.
class WalkGrid {
  public:
    // In map units: a 40 by 40 map gives 80 by 80 cells. kStep serves twice, as the largest height
    // change between neighbouring cells and as the tolerance between a point and the surface of
    // its cell.
    static constexpr float kCell = 0.5f, kRadius = 0.35f, kStep = 0.6f;

    // All heights are worked out before the fill starts, because each move of the fill compares
    // the heights of two cells.
    explicit WalkGrid(const MapData& m) : m_(m) {
        // The cast drops a part cell at the far edge when the size is no multiple of kCell. size.y
        // is the depth of the map, along z.
        nx_ = static_cast<int>(m.size.x / kCell);
        nz_ = static_cast<int>(m.size.y / kCell);
        height_.assign(static_cast<size_t>(nx_ * nz_), 0.f);
        for (int z = 0; z < nz_; ++z)
            for (int x = 0; x < nx_; ++x) {
                const glm::vec2 p = Centre(x, z);
                // Zero is the ground. Where blocks overlap the tallest top wins, and the space
                // beneath a raised block counts as its top.
                float h = 0.f;
                for (const MapBlock& b : m.blocks) h = std::max(h, SurfaceAt(b, p));
                height_[Index(x, z)] = h;
            }
        reached_.assign(height_.size(), false);
        const auto [sx, sz] = CellOf(m.spawn.position);
        // A breadth-first fill over the four side neighbours, without diagonals. Cells are marked
        // when queued, not when taken out, so each enters the queue at most once.
        std::deque<std::pair<int, int>> open{{sx, sz}};
        reached_[Index(sx, sz)] = true;
        while (!open.empty()) {
            const auto [x, z] = open.front();
            open.pop_front();
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : d) {
                const int ax = x + s[0], az = z + s[1];
                if (ax < 0 || az < 0 || ax >= nx_ || az >= nz_ || reached_[Index(ax, az)]) continue;
                // The absolute difference stops drops as well as climbs: the side of a 1.5 high
                // box is passed in neither direction. A ramp 4 long and 2 high, walked straight
                // up, changes by 0.25 a cell and is passed.
                if (std::fabs(height_[Index(ax, az)] - height_[Index(x, z)]) > kStep) continue;
                reached_[Index(ax, az)] = true;
                open.emplace_back(ax, az);
            }
        }
    }

    // Whether someone standing at `p`, clear of every block by the player's radius, can be
    // walked to from the spawn.
    bool Reachable(const glm::vec3& p) const {
        const auto [x, z] = CellOf(p);
        // The height check ties p to the surface the fill walked on: a point at y 0 fails when a
        // 1.5 high block covers its cell, even if the top of that block was reached.
        return reached_[Index(x, z)] && std::fabs(height_[Index(x, z)] - p.y) <= kStep;
    }

  private:
    // Height of the top of `b` over the ground point p, or 0 when p is not under it.
    static float SurfaceAt(const MapBlock& b, glm::vec2 p) {
        // Turns the offset from the block's centre into the block's own axes, so it can be held
        // against the half extents. Only the yaw counts; tilts about x and z are left out. At a
        // yaw of 90 degrees, dx = 1 and dz = 0 become lx = 0 and lz = 1.
        const float yaw = glm::radians(b.rotation.y);
        const float dx = p.x - b.position.x, dz = p.y - b.position.z;
        const float lx = dx * std::cos(yaw) - dz * std::sin(yaw);
        const float lz = dx * std::sin(yaw) + dz * std::cos(yaw);
        // A ramp gets no padding, since past its ends the slope formula below would give heights
        // under its base or over its top.
        const float pad = b.kind == MapBlockKind::Ramp ? 0.f : kRadius;
        if (std::fabs(lx) > b.size.x * 0.5f + pad || std::fabs(lz) > b.size.z * 0.5f + pad)
            return 0.f;
        // position.y is the bottom of a block, not its middle. A ramp rises along its own z: with
        // base 0, height 1 and length 4, lz = 1 gives 1 * (0.25 + 0.5) = 0.75.
        if (b.kind == MapBlockKind::Ramp) return b.position.y + b.size.y * (lz / b.size.z + 0.5f);
        return b.position.y + b.size.y;
    }
    // The map is centred on the origin, so cell 0 of a 40 wide map has its middle at -20 + 0.25 =
    // -19.75.
    glm::vec2 Centre(int x, int z) const {
        return {-m_.size.x * 0.5f + (x + 0.5f) * kCell, -m_.size.y * 0.5f + (z + 0.5f) * kCell};
    }
    // Clamping keeps the index valid for points on or past the edge: x = 20 in a 40 wide map gives
    // 80 and becomes 79. A point outside is judged by the nearest edge cell.
    std::pair<int, int> CellOf(const glm::vec3& p) const {
        const int x = static_cast<int>((p.x + m_.size.x * 0.5f) / kCell);
        const int z = static_cast<int>((p.z + m_.size.y * 0.5f) / kCell);
        return {std::clamp(x, 0, nx_ - 1), std::clamp(z, 0, nz_ - 1)};
    }
    size_t Index(int x, int z) const { return static_cast<size_t>(z * nx_ + x); }

    // Held by reference, so the map must outlive the grid.
    const MapData& m_;
    int nx_ = 0, nz_ = 0;
    std::vector<float> height_;
    std::vector<bool> reached_;
};

// True when a wall block covers the whole side of the map at that edge.
bool SideClosed(const MapData& m, int axis, float sign) {
    // Axis 0 means the two sides across x, otherwise those across z. The side itself runs along
    // the other axis, hence the swapped size in span.
    const float edge = sign * (axis == 0 ? m.size.x : m.size.y) * 0.5f;
    const float span = axis == 0 ? m.size.y : m.size.x;
    for (const MapBlock& b : m.blocks) {
        // Position and size are compared straight along the map's axes, which holds only for walls
        // that are not rotated.
        if (b.kind != MapBlockKind::Wall || b.rotation != glm::vec3(0.f)) continue;
        const float at = axis == 0 ? b.position.x : b.position.z;
        const float len = axis == 0 ? b.size.z : b.size.x;
        // A single wall has to do it; shorter ones in a row do not add up. On a 40 by 40 map, a
        // wall at z = 20 that is 41 long and 4 high closes the +z side.
        if (std::fabs(at - edge) < 1.f && len >= span && b.size.y >= 2.f) return true;
    }
    return false;
}

TEST(ShippedMaps, EveryMapIsClosedSizedAndWalkable) {
    for (const auto& [id, m] : Shipped().maps) {
        SCOPED_TRACE(m.SceneName() + " " + m.name);
        EXPECT_GE(std::min(m.size.x, m.size.y), 40.f);
        EXPECT_LE(std::max(m.size.x, m.size.y), 80.f);
        EXPECT_TRUE(SideClosed(m, 0, 1) && SideClosed(m, 0, -1) && SideClosed(m, 1, 1) &&
                    SideClosed(m, 1, -1));
        EXPECT_GE(m.blocks.size(), 15u);  // cover to fight from, not an empty field
        EXPECT_FALSE(m.decorations.empty());

        const WalkGrid grid(m);
        // EXPECT rather than ASSERT lets one run list all the bad positions of a map, each with
        // its index.
        for (size_t i = 0; i < m.enemies.size(); ++i) {
            const auto& e = m.enemies[i];
            EXPECT_TRUE(grid.Reachable(e.position)) << "enemies[" << i << "]";
            // This is the straight line to the spawn, not the length of the walk.
            EXPECT_GT(glm::distance(e.position, m.spawn.position), 10.f) << "enemies[" << i << "]";
            for (const auto& p : e.patrol) EXPECT_TRUE(grid.Reachable(p)) << "enemies[" << i << "]";
        }
        if (m.bomb) {
            EXPECT_TRUE(grid.Reachable(m.bomb->position));
            EXPECT_GT(glm::distance(m.bomb->position, m.spawn.position), 25.f);
        }
        if (m.hostage) {
            EXPECT_TRUE(grid.Reachable(m.hostage->position));
            EXPECT_GT(glm::distance(m.hostage->position, m.spawn.position), 20.f);
        }
    }
}

TEST(ShippedMaps, DifficultyRisesOverTheCampaign) {
    const auto& d = Shipped();
    const auto& levels = d.mainGameData.rawLevelMainGames;
    // Per third of the campaign: enemies met and their mean table level.
    double count[3] = {}, level[3] = {}, n[3] = {};
    for (size_t i = 0; i < levels.size(); ++i) {
        // With 10 levels, indices 0 to 3 fall in the first third, 4 to 6 in the second and 7 to 9
        // in the last.
        const size_t third = std::min<size_t>(i * 3 / levels.size(), 2);
        // at() throws when a level names a map that does not exist, which fails the test.
        const MapData& m = d.maps.at(levels[i].MapId);
        n[third] += 1;
        count[third] += static_cast<double>(m.enemies.size());
        for (const auto& e : m.enemies) level[third] += e.level;
    }
    // Levels are averaged over enemies, while the counts below are averaged over missions. A third
    // without enemies would give NaN, and the comparisons with it would fail.
    for (int t = 0; t < 3; ++t) level[t] /= count[t];
    EXPECT_LT(count[0] / n[0], count[1] / n[1]);
    EXPECT_LT(count[1] / n[1], count[2] / n[2]);
    EXPECT_LT(level[0], level[1]);
    EXPECT_LT(level[1], level[2]);
    EXPECT_EQ(levels[0].ModeType, game::ModeType::C4);  // the first mission teaches the bomb
}

// A small valid map; each case breaks one thing.
Json SmallMap() {
    return Json::parse(R"({
      "id": 3, "name": "Yard", "size": [40, 40], "ground": "#808080",
      "sky": {"type": "Day01", "top": "#3366cc", "horizon": "#ccddee", "bottom": "#666666"},
      "light": {"direction": [-0.4, -1, 0.3], "color": "#ffffff", "intensity": 1.0,
                "ambient": "#555555"},
      "fog": {"enabled": false, "color": "#aaaaaa", "start": 30, "end": 120},
      "spawn": {"position": [0, 0, -15], "facing": 0},
      "blocks": [
        {"kind": "wall", "position": [0, 0, 20], "size": [41, 4, 1], "rotation": [0, 0, 0],
         "color": "#999999"},
        {"kind": "box", "position": [0, 0, 0], "size": [2, 1.5, 2], "rotation": [0, 45, 0],
         "color": "#aa7744"}
      ],
      "enemies": [
        {"type": "AK47", "level": 2, "position": [5, 0, 10], "facing": 180,
         "patrol": [[5, 0, 0], [-5, 0, 0]]}
      ],
      "bomb": {"position": [10, 0, 15], "facing": 0, "trigger": [3, 2.5, 3]},
      "hostage": null,
      "decorations": [
        {"kind": "barrel", "position": [-10, 0, 10], "rotation": [0, 0, 0], "scale": [1, 1, 1],
         "color": "#335533"}
      ]
    })");
}

TEST(MapLoader, ReadsTheFormat) {
    game::DataReader r("maps/MainGame_3.json");
    MapData m;
    // The 3 is the id the file name stands for; parsing fails when the document's own id differs.
    ASSERT_TRUE(game::MapLoader::Parse(SmallMap(), 3, m, r)) << r.error();
    EXPECT_EQ(m.SceneName(), "MainGame_3");
    EXPECT_EQ(m.blocks[1].kind, MapBlockKind::Box);
    EXPECT_FLOAT_EQ(m.blocks[1].rotation.y, 45.f);
    // The hex byte is scaled linearly: aa is 170, and 170 / 255 is about 0.667.
    EXPECT_NEAR(m.blocks[1].color.x, 0xaa / 255.f, 1e-6);
    ASSERT_EQ(m.enemies.size(), 1u);
    EXPECT_EQ(m.enemies[0].type, game::EnemyType::AK47);
    EXPECT_EQ(m.enemies[0].patrol.size(), 2u);
    ASSERT_TRUE(m.bomb.has_value());
    EXPECT_FALSE(m.hostage.has_value());
    EXPECT_EQ(m.decorations[0].kind, game::MapDecorationKind::Barrel);
    // Surfaces left out keep their defaults; those given are read.
    EXPECT_EQ(m.surfaces.ground, platform::Surface::Concrete);
    Json doc = SmallMap();
    // The words in the file need not equal the enumerator names: metal is read as MetalPanel. The
    // wall is not given and still has to be Brick.
    doc["surfaces"] = {{"ground", "sand"}, {"box", "metal"}};
    ASSERT_TRUE(game::MapLoader::Parse(doc, 3, m, r)) << r.error();
    EXPECT_EQ(m.surfaces.ground, platform::Surface::Sand);
    EXPECT_EQ(m.surfaces.box, platform::Surface::MetalPanel);
    EXPECT_EQ(m.surfaces.wall, platform::Surface::Brick);
}

TEST(MapLoader, FaultsNameTheField) {
    struct Case {
        std::string pointer;  // JSON pointer of the value to replace, or to remove when null
        Json value;
        // Only the start of the expected error, so a case need not spell out the whole text.
        const char* message;
    };
    // Some values are wrong only beside others: fog.end 10 lies before the start at 30, z 30 is
    // past the half depth of 20, and (0.5, 0, 0.5) is within the box of half width 1. 1e40 is a
    // valid JSON number but too large for a float.
    const Case cases[] = {
        {"/id", 4, "maps/MainGame_3.json: id: 4 does not match the file name (MainGame_3)"},
        {"/size", Json::array({10, 40}), "maps/MainGame_3.json: size: width and depth"},
        {"/ground", "grey", "maps/MainGame_3.json: ground: \"grey\" is not a colour"},
        {"/sky/type", "Sunny", "maps/MainGame_3.json: sky.type: \"Sunny\" is not a SkyType"},
        {"/light/direction", Json::array({0, 0, 0}),
         "maps/MainGame_3.json: light.direction: must not be the zero vector"},
        {"/fog/end", 10, "maps/MainGame_3.json: fog.end: must be beyond fog.start"},
        {"/spawn/position", Json::array({0, 0, 30}), "maps/MainGame_3.json: spawn.position: "},
        {"/spawn/position", Json::array({0.5, 0, 0.5}),
         "maps/MainGame_3.json: spawn.position: (0.5, 0, 0.5) is inside blocks[1]"},
        {"/blocks/1/kind", "sphere", "maps/MainGame_3.json: blocks[1].kind: \"sphere\""},
        {"/blocks/1/size/1", 0, "maps/MainGame_3.json: blocks[1].size: every extent"},
        {"/enemies/0/level", -1, "maps/MainGame_3.json: enemies[0].level: -1 is outside"},
        {"/enemies/0/patrol/1", Json::array({1, 2}),
         "maps/MainGame_3.json: enemies[0].patrol[1]: expected [x, y, z] of numbers"},
        {"/enemies/0/patrol/0", Json::array({50, 0, 0}),
         "maps/MainGame_3.json: enemies[0].patrol[0]: (50, 0, 0) is outside the map"},
        {"/enemies/0/position", Json::array({1e40, 0, 0}),
         "maps/MainGame_3.json: enemies[0].position: expected [x, y, z] of numbers"},
        {"/bomb/trigger", Json::array({3, 0, 3}),
         "maps/MainGame_3.json: bomb.trigger: every extent"},
        {"/surfaces/wall", "marble", "maps/MainGame_3.json: surfaces.wall: \"marble\""},
        {"/decorations/0/kind", "statue", "maps/MainGame_3.json: decorations[0].kind: \"statue\""},
        {"/enemies/0/facing", nullptr, "maps/MainGame_3.json: enemies[0].facing: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        Json doc = SmallMap();
        const Json::json_pointer ptr(c.pointer);
        // A missing field is made by erasing its key from the parent: for /enemies/0/facing, the
        // key facing goes from enemies[0].
        if (c.value.is_null())
            doc[ptr.parent_pointer()].erase(ptr.back());
        else
            doc[ptr] = c.value;
        // A fresh reader for each case, so an error from the case before cannot pass for this
        // one's.
        game::DataReader r("maps/MainGame_3.json");
        MapData m;
        // A marker to show that a failed parse leaves the output alone instead of half filled.
        m.name = "untouched";
        EXPECT_FALSE(game::MapLoader::Parse(doc, 3, m, r));
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(r.error().rfind(c.message, 0), 0u) << r.error();
        EXPECT_EQ(m.name, "untouched");
    }
}

}  // namespace
