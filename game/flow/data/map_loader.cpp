/*
 * Turns the JSON of one map into a MapData, section by section, and turns it down if a rule is
 * broken. Load reads the file and hands the document to Parse, which runs the MapParser steps over
 * a local map. The steps share that map and one DataReader, whose ok() tells whether a fault has
 * been recorded; Inside and Positive ask it first, so they don't judge half-read values. Header
 * has to run before the other steps because the bounds tests use the size it stores, and
 * CheckStandingPoints after them because it compares points with the finished block list.
 */
#include "game/flow/data/map_loader.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {
namespace {

using Json = DataReader::Json;

// Walls may stand on the boundary line; nothing else may leave the ground.
constexpr float kEdgeSlack = 1.f;

class MapParser {
  public:
    MapParser(DataReader& r, MapData& m) : r_(r), m_(m) {}

    // The limit is half the map's size each way from the origin, plus the slack: on a 60 x 60 m
    // map x may run to 30, or to 31 with kEdgeSlack. Only the point is tested, not the extents of
    // what stands there.
    void Inside(const glm::vec3& p, const std::string& field, float slack = 0.f) {
        if (!r_.ok()) return;
        const float hx = m_.size.x * 0.5f + slack, hz = m_.size.y * 0.5f + slack;
        if (std::fabs(p.x) > hx || std::fabs(p.z) > hz || p.y < -0.01f || p.y > 60.f)
            r_.Fail(field, fmt::format("({}, {}, {}) is outside the map ({} x {} m, ground at "
                                       "y = 0)",
                                       p.x, p.y, p.z, m_.size.x, m_.size.y));
    }

    void Positive(const glm::vec3& v, const std::string& field) {
        if (r_.ok() && (v.x <= 0.f || v.y <= 0.f || v.z <= 0.f))
            r_.Fail(field, "every extent must be above 0");
    }

    // Both -180..180 and 0..360 fit the range, and the value is kept unwrapped: -90 and 270 stay
    // different numbers.
    float Facing(const Json& o, const std::string& path) {
        return r_.Float(o, path, "facing", -360.f, 360.f);
    }

    void Header(const Json& doc, int id) {
        const int fileId = r_.Int(doc, "", "id");
        if (r_.ok() && fileId != id)
            r_.Fail("id", fmt::format("{} does not match the file name (MainGame_{})", fileId, id));
        m_.id = id;
        m_.name = r_.String(doc, "", "name");
        const Json* size = r_.Array(doc, "", "size");
        if (size && (size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number()))
            r_.Fail("size", "expected [width, depth] in metres");
        // Also keeps a null `size` from being dereferenced below, which relies on Array recording
        // a fault whenever it returns null.
        if (!r_.ok()) return;
        const double w = (*size)[0].get<double>(), d = (*size)[1].get<double>();
        // Tested as doubles, before narrowing to float, and written as a negated range so that a
        // NaN would fail as well.
        if (!(w >= 20.0 && w <= 200.0 && d >= 20.0 && d <= 200.0)) {
            r_.Fail("size", "width and depth must be within 20..200 m");
            return;
        }
        m_.size = {static_cast<float>(w), static_cast<float>(d)};
        m_.groundColor = r_.Color(doc, "", "ground");
        if (r_.ok() && r_.Has(doc, "surfaces"))
            if (const Json* sf = r_.Object(doc, "", "surfaces")) {
                // A key left out keeps its default from MapSurfaces, so a map that names only its
                // ground still gets brick walls.
                auto read = [&](const char* key, platform::Surface& out) {
                    if (r_.ok() && r_.Has(*sf, key))
                        out = r_.Enum<platform::Surface>(*sf, "surfaces", key);
                };
                read("ground", m_.surfaces.ground);
                read("wall", m_.surfaces.wall);
                read("box", m_.surfaces.box);
                read("ramp", m_.surfaces.ramp);
            }
    }

    void Atmosphere(const Json& doc) {
        if (const Json* sky = r_.Object(doc, "", "sky")) {
            m_.sky.type = r_.Enum<SkyType>(*sky, "sky", "type");
            m_.sky.top = r_.Color(*sky, "sky", "top");
            m_.sky.horizon = r_.Color(*sky, "sky", "horizon");
            m_.sky.bottom = r_.Color(*sky, "sky", "bottom");
        }
        if (const Json* light = r_.Object(doc, "", "light")) {
            m_.light.direction = r_.Vec3(*light, "light", "direction");
            // Longer vectors are stored as written, not normalised: (0, -2, 0) keeps its length of
            // 2.
            if (r_.ok() && glm::length(m_.light.direction) < 1e-3f)
                r_.Fail("light.direction", "must not be the zero vector");
            m_.light.color = r_.Color(*light, "light", "color");
            m_.light.intensity = r_.Float(*light, "light", "intensity", 0.f, 8.f);
            m_.light.ambient = r_.Color(*light, "light", "ambient");
        }
        if (const Json* fog = r_.Object(doc, "", "fog")) {
            m_.fog.enabled = r_.Bool(*fog, "fog", "enabled");
            m_.fog.color = r_.Color(*fog, "fog", "color");
            m_.fog.start = r_.Float(*fog, "fog", "start", 0.f, 1000.f);
            m_.fog.end = r_.Float(*fog, "fog", "end", 0.f, 1000.f);
            // Applies even when the fog is disabled. Equal distances fail too, so end - start is
            // above 0 in a map that loads.
            if (r_.ok() && m_.fog.end <= m_.fog.start)
                r_.Fail("fog.end", "must be beyond fog.start");
        }
    }

    void Spawn(const Json& doc) {
        const Json* spawn = r_.Object(doc, "", "spawn");
        if (!spawn) return;
        m_.spawn.position = r_.Vec3(*spawn, "spawn", "position");
        Inside(m_.spawn.position, "spawn.position");
        m_.spawn.facing = Facing(*spawn, "spawn");
    }

    void Blocks(const Json& doc) {
        r_.Rows(doc, "blocks", [&](const Json& o, const std::string& p, size_t) {
            MapBlock b;
            b.kind = r_.Enum<MapBlockKind>(o, p, "kind");
            b.position = r_.Vec3(o, p, "position");
            b.size = r_.Vec3(o, p, "size");
            Positive(b.size, DataReader::Join(p, "size"));
            b.rotation = r_.Vec3(o, p, "rotation");
            b.color = r_.Color(o, p, "color");
            Inside(b.position, DataReader::Join(p, "position"), kEdgeSlack);
            m_.blocks.push_back(b);
        });
    }

    void Enemies(const Json& doc) {
        r_.Rows(doc, "enemies", [&](const Json& o, const std::string& p, size_t) {
            MapEnemy e;
            e.type = r_.Enum<EnemyType>(o, p, "type");
            e.level = r_.Int(o, p, "level", 0, 1000);
            e.position = r_.Vec3(o, p, "position");
            Inside(e.position, DataReader::Join(p, "position"));
            e.facing = Facing(o, p);
            if (const Json* patrol = r_.Array(o, p, "patrol")) {
                // Stops at the first bad point; an empty array gives an empty patrol. Patrol
                // points are held to the map's bounds but, unlike the enemy's own position, are
                // not tested against blocks.
                for (size_t k = 0; k < patrol->size() && r_.ok(); ++k) {
                    const std::string pp = DataReader::Index(DataReader::Join(p, "patrol"), k);
                    const glm::vec3 v = r_.Vec3Value((*patrol)[k], pp);
                    Inside(v, pp);
                    e.patrol.push_back(v);
                }
            }
            m_.enemies.push_back(std::move(e));
        });
    }

    // A point where someone stands must not be inside solid geometry. Ramps are walkable and
    // pitched or rolled blocks are left out of the test.
    void NotInsideBlocks(const glm::vec3& p, const std::string& field) {
        for (size_t i = 0; i < m_.blocks.size() && r_.ok(); ++i) {
            const MapBlock& b = m_.blocks[i];
            // The test below undoes yaw only, so it holds just for upright blocks. The comparison
            // is exact: a pitch of 360 degrees is skipped too.
            if (b.kind == MapBlockKind::Ramp || b.rotation.x != 0.f || b.rotation.z != 0.f)
                continue;
            const float yaw = glm::radians(b.rotation.y);
            const float dx = p.x - b.position.x, dz = p.z - b.position.z;
            // Turns the offset back by the block's yaw, so it can be compared with the unrotated
            // extents. For a 4 x 1 m block at the origin with yaw 90, the point (0, 0, 1.5) gives
            // lx = -1.5 and lz = 0, which is inside; without the turn it would seem to lie
            // outside.
            const float lx = dx * std::cos(yaw) - dz * std::sin(yaw);
            const float lz = dx * std::sin(yaw) + dz * std::cos(yaw);
            // A point exactly on a side face counts as outside. The 0.01 m taken off the top lets
            // someone stand on the block: with base 0 and height 2, y = 2 passes while y = 0
            // fails.
            if (std::fabs(lx) < b.size.x * 0.5f && std::fabs(lz) < b.size.z * 0.5f &&
                p.y >= b.position.y - 0.01f && p.y < b.position.y + b.size.y - 0.01f)
                r_.Fail(field, fmt::format("({}, {}, {}) is inside blocks[{}]", p.x, p.y, p.z, i));
        }
    }

    void CheckStandingPoints() {
        NotInsideBlocks(m_.spawn.position, "spawn.position");
        for (size_t i = 0; i < m_.enemies.size(); ++i)
            NotInsideBlocks(m_.enemies[i].position,
                            DataReader::Join(DataReader::Index("enemies", i), "position"));
        if (m_.bomb) NotInsideBlocks(m_.bomb->position, "bomb.position");
        if (m_.hostage) NotInsideBlocks(m_.hostage->position, "hostage.position");
    }

    // A missing or null key means the map has no such objective and is no fault. The contains test
    // must come first, so that the const document is not indexed by a missing key.
    std::optional<MapObjective> Objective(const Json& doc, const char* key) {
        if (!doc.contains(key) || doc[key].is_null()) return std::nullopt;
        const Json* o = r_.Object(doc, "", key);
        if (!o) return std::nullopt;
        MapObjective obj;
        obj.position = r_.Vec3(*o, key, "position");
        Inside(obj.position, DataReader::Join(key, "position"));
        obj.facing = Facing(*o, key);
        obj.trigger = r_.Vec3(*o, key, "trigger");
        Positive(obj.trigger, DataReader::Join(key, "trigger"));
        return obj;
    }

    void Decorations(const Json& doc) {
        r_.Rows(doc, "decorations", [&](const Json& o, const std::string& p, size_t) {
            MapDecoration d;
            d.kind = r_.Enum<MapDecorationKind>(o, p, "kind");
            d.position = r_.Vec3(o, p, "position");
            // Decorations get the same edge slack as blocks, and CheckStandingPoints doesn't look
            // at them, so one may overlap a block.
            Inside(d.position, DataReader::Join(p, "position"), kEdgeSlack);
            d.rotation = r_.Vec3(o, p, "rotation");
            d.scale = r_.Vec3(o, p, "scale");
            Positive(d.scale, DataReader::Join(p, "scale"));
            d.color = r_.Color(o, p, "color");
            m_.decorations.push_back(d);
        });
    }

  private:
    DataReader& r_;
    MapData& m_;
};

}  // namespace

// Works on a local map and moves it to `out` only when the reader is still ok, so a fault in the
// last step leaves `out` as it was. A reader that already holds a fault on entry makes this return
// false.
bool MapLoader::Parse(const Json& doc, int id, MapData& out, DataReader& reader) {
    MapData m;
    MapParser p(reader, m);
    p.Header(doc, id);
    p.Atmosphere(doc);
    p.Spawn(doc);
    p.Blocks(doc);
    p.Enemies(doc);
    m.bomb = p.Objective(doc, "bomb");
    m.hostage = p.Objective(doc, "hostage");
    p.Decorations(doc);
    p.CheckStandingPoints();
    if (!reader.ok()) return false;
    out = std::move(m);
    return true;
}

bool MapLoader::Load(const std::filesystem::path& mapsDir, int id, MapData& out,
                     std::string& error) {
    DataReader reader(Label(id));
    Json doc;
    if (reader.LoadFile(mapsDir / FileName(id), doc) && Parse(doc, id, out, reader)) return true;
    error = reader.error();
    return false;
}

}  // namespace game
