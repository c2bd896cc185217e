/*
 * Bakes static collider geometry into a navigation mesh with Recast and moves agents over it with
 * Detour's crowd. Bake collects triangles, BuildMesh runs them through voxels, regions and
 * polygons to a Detour mesh, and a query object and a crowd are then created over that mesh.
 * Agents that register before a mesh exists wait in a list until Bake places them. Each frame
 * UpdateAgents passes hand moves and changed settings to the crowd, steps it, and writes the new
 * positions and headings to the Transforms. Path and ray queries use the same mesh but leave the
 * crowd alone.
 */
#include "platform/nav/navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace platform {

namespace {

// Sizes the shared polygon buffer. A path through more polygons is cut off there, so its last
// polygon is not the target's and CalculatePath reports it as partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;
// How far from an agent or a destination the mesh is looked for, metres (half extents).
constexpr float kPlaceExtents[3] = {1.f, 2.f, 1.f};
// Used for destinations and both ends of CalculatePath. Placing, warping and Raycast's start use
// the tighter box above.
constexpr float kTargetExtents[3] = {2.f, 4.f, 2.f};
// Grids beyond this many cells are refused rather than exhausting memory on a bad map.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

// Recast and Detour objects come from the libraries' own allocators, so each smart pointer below
// needs the matching free function; a plain delete would not pair with them.
struct HeightfieldDel {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDel {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDel {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDel {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDel {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshDel {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDel {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDel {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

glm::vec3 V(const float* p) {
    return glm::vec3(p[0], p[1], p[2]);
}

std::string Vec(const glm::vec3& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace

// State behind Navigation. The query and the crowd point into the mesh, so they are declared after
// it and destroyed before it. Agents are not owned: Place, Unplace and Reset change a slot entry
// and the agent's index_ together, and RemoveAgent must run before an agent dies.
struct NavigationImpl {
    int maxAgents;
    std::unique_ptr<dtNavMesh, NavMeshDel> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDel> query;
    std::unique_ptr<dtCrowd, CrowdDel> crowd;
    dtQueryFilter filter;
    std::string mapName;
    int sceneHandle = -1;
    float agentRadius = 0.5f;
    std::vector<NavMeshAgent*> slots;    // crowd slot -> agent
    std::vector<NavMeshAgent*> waiting;  // enabled agents not on a mesh yet
    // Scratch space for CalculatePath and Raycast, allocated once. The next query overwrites it,
    // so results are copied out before returning and two queries must not run at the same time.
    mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
    mutable std::vector<float> straight = std::vector<float>(kMaxCorners * 3);

    // At least one slot, so a zero or negative maximum still gives the crowd and the slot list a
    // usable size.
    explicit NavigationImpl(int max) : maxAgents(std::max(max, 1)) {
        // A polygon passes when it shares a flag bit with the include mask, so one with no flags
        // is never found; BuildPolygons sets that bit.
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }

    // Finds the mesh point closest to `p` among polygons near the box of half extents `extents`.
    // Returns false and leaves `out` alone when there is no mesh or nothing nearby.
    bool Nearest(const glm::vec3& p, const float* extents, dtPolyRef& ref, glm::vec3& out) const {
        if (!query) return false;
        float nearest[3];
        ref = 0;
        const dtStatus s = query->findNearestPoly(&p.x, extents, &filter, &ref, nearest);
        // The search also succeeds when it finds nothing and then reports polygon 0, so the status
        // alone is not enough.
        if (dtStatusFailed(s) || ref == 0) return false;
        out = V(nearest);
        return true;
    }

    // Translates an agent's settings for the crowd. `maxSpeed` is passed separately because
    // UpdateAgents lowers it for stopped or braking agents without touching speed().
    dtCrowdAgentParams Params(const NavMeshAgent& a, float maxSpeed) const {
        dtCrowdAgentParams p{};
        p.radius = std::max(a.radius(), 0.05f);
        p.height = std::max(a.height(), 0.1f);
        p.maxAcceleration = std::max(a.acceleration(), 0.f);
        p.maxSpeed = std::max(maxSpeed, 0.f);
        // Both ranges grow with the agent but have a floor: a radius of 0.5 gives 4 m and 15 m,
        // while a radius of 0.1 would give 0.8 m and 3 m and is raised to 1 m and 5 m.
        p.collisionQueryRange = std::max(p.radius * 8.f, 1.f);
        p.pathOptimizationRange = std::max(p.radius * 30.f, 5.f);
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                        DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // Selects the avoidance profile that CreateQueryAndCrowd tunes; the two indices must
        // match.
        p.obstacleAvoidanceType = 0;
        p.separationWeight = 2.f;
        p.queryFilterType = 0;
        return p;
    }

    // Puts an enabled agent on the mesh where its Transform stands; an error naming the agent
    // and the map when it is too far from any walkable surface.
    void Place(NavMeshAgent* a, const glm::vec3& where) {
        // Expects a live crowd, an agent without a slot, and `where` at mesh height, that is with
        // the base offset already taken off.
        dtPolyRef ref;
        glm::vec3 p;
        if (!Nearest(where, kPlaceExtents, ref, p)) {
            Log::Error(
                fmt::format("NavMeshAgent '{}' on map '{}' is not on the navigation mesh "
                            "(at {}); it will not move",
                            a->name(), mapName, Vec(where)));
            return;
        }
        const dtCrowdAgentParams params = Params(*a, a->speed());
        // Yields -1 once all the crowd's slots are taken.
        const int idx = crowd->addAgent(&p.x, &params);
        if (idx < 0) {
            Log::Error(
                fmt::format("NavMeshAgent '{}' on map '{}': more than {} agents; it will "
                            "not move",
                            a->name(), mapName, maxAgents));
            return;
        }
        // The slot has to be recorded before RequestTarget below, which addresses the crowd
        // through index_. The crowd has just received fresh parameters, so the dirty flag can
        // drop.
        a->index_ = idx;
        a->paramsDirty_ = false;
        a->warnedOffMesh_ = false;
        slots[size_t(idx)] = a;
        WriteTransform(a, p);
        // hasTarget_ survives Unplace and Reset, so a warped, re-enabled or rebaked agent resumes
        // its way to the old destination here.
        if (a->hasTarget_) RequestTarget(a, a->destination_);
    }

    // Gives the slot back but leaves hasTarget_ and destination_ alone, so a later Place can ask
    // for the same target. Does nothing for an agent without a slot.
    void Unplace(NavMeshAgent* a) {
        if (a->index_ < 0) return;
        if (crowd) crowd->removeAgent(a->index_);
        slots[size_t(a->index_)] = nullptr;
        a->index_ = -1;
    }

    bool RequestTarget(NavMeshAgent* a, const glm::vec3& target) {
        dtPolyRef ref;
        glm::vec3 p;
        if (!Nearest(target, kTargetExtents, ref, p)) return false;
        // Stores the point on the mesh, not the raw target, so destination() may differ from what
        // the caller passed.
        a->destination_ = p;
        a->hasTarget_ = true;
        // Only files the request; the path is planned during later crowd updates, and until then
        // AgentStateOf reports it as pending.
        return crowd->requestMoveTarget(a->index_, ref, &p.x);
    }

    void WriteTransform(NavMeshAgent* a, const glm::vec3& meshPos) {
        const glm::vec3 p = meshPos + glm::vec3(0.f, a->baseOffset(), 0.f);
        a->transform()->SetPosition(p);
        // Read back rather than taken from `p`, so UpdateAgents compares like with like and does
        // not mistake a difference made by the Transform for a hand move.
        a->lastWritten_ = a->transform()->position();
    }

    // Adds up the legs from the agent through its upcoming corners. From (0,0,0) over (3,0,0) to a
    // final corner (3,0,4) gives 3 + 4 = 7. If that corner is not the end and the target is
    // (3,0,10), the straight rest adds 6, making 13.
    float Remaining(const dtCrowdAgent* ag) const {
        glm::vec3 prev = V(ag->npos);
        float sum = 0.f;
        bool end = false;
        for (int i = 0; i < ag->ncorners; ++i) {
            const glm::vec3 c = V(&ag->cornerVerts[i * 3]);
            sum += glm::length(c - prev);
            prev = c;
            if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) end = true;
        }
        // The crowd keeps only the next few corners; beyond them the straight line is a
        // lower bound of what is left.
        if (!end) sum += glm::length(V(ag->targetPos) - prev);
        return sum;
    }

    // Drops the mesh but not the agents: those with a slot move to the waiting list with index_
    // back at -1, ready for the next Bake. The crowd and the query go first because both point
    // into the mesh.
    void Reset() {
        for (NavMeshAgent*& a : slots)
            if (a) {
                a->index_ = -1;
                waiting.push_back(a);
                a = nullptr;
            }
        crowd.reset();
        query.reset();
        mesh.reset();
    }

    std::string BuildMesh(const TriangleMesh& geo, const NavMeshBuildSettings& s);
};

// --- Bake ----------------------------------------------------------------------------------------

namespace {

using HeightfieldPtr = std::unique_ptr<rcHeightfield, HeightfieldDel>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, CompactDel>;
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDel>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDel>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDel>;

// Recast's polygons and their height detail, which Detour's mesh is made from.
struct PolyMeshes {
    std::unique_ptr<rcPolyMesh, PolyMeshDel> poly;
    std::unique_ptr<rcPolyMeshDetail, DetailDel> detail;
};

// Settings and geometry no bake can start from; empty when they will do.
std::string CheckBakeInput(const TriangleMesh& geo, const NavMeshBuildSettings& s) {
    // The tests are written as negations so that NaN, which fails any comparison, is refused as
    // well.
    if (!(s.agentHeight > 0.f)) return "agent height must be above 0";
    if (!(s.agentRadius >= 0.f)) return "agent radius must not be negative";
    if (!(s.maxClimb >= 0.f)) return "max climb must not be negative";
    if (!(s.maxSlope >= 0.f && s.maxSlope < 90.f)) return "max slope must be within 0..89 degrees";
    if (geo.triangleCount() == 0) return "the map has no static geometry to walk on";
    return {};
}

// The voxel sizes and Recast's limits for the agent of `s`; the grid is fitted separately.
rcConfig BakeConfig(const NavMeshBuildSettings& s) {
    // Bake time grows with the cell count; 0.6 of the radius keeps a large map's bake within
    // 100 ms while corridors stay accurate to a third of the agent's width.
    const float cs = s.cellSize > 0.f ? s.cellSize : std::max(s.agentRadius * 0.6f, 0.1f);
    // Walkable surfaces come out up to one height voxel above the geometry, so it stays small.
    const float ch = std::min(cs * 0.5f, 0.05f);
    // For a radius of 0.5, a height of 2, a climb of 0.4 and no cell size set, cs is 0.3 and ch is
    // 0.05, which gives a height of 40 voxels, a climb of 8 and a radius of 2 cells.
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so the voxel limits never let the agent
    // through a lower gap or up a higher step than its settings allow.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = int(std::floor(s.maxClimb / ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cs));
    // 12 m expressed in cells; longer border edges are split.
    cfg.maxEdgeLen = int(12.f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells. At 0.3 m a cell, isolated areas under 64 cells (5.76 m²) are dropped, and
    // regions under 400 cells (36 m²) are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit per polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6.f;
    cfg.detailSampleMaxError = ch;
    return cfg;
}

// The grid over the geometry's bounds; an error for a broken mesh or a grid too large to bake.
std::string FitGrid(const TriangleMesh& geo, rcConfig& cfg) {
    const int nv = int(geo.vertices.size());
    // Later stages index the vertices without checking. With at least one index present, passing
    // this loop also proves the vertex list is not empty, so vertices[0] exists.
    for (uint32_t i : geo.indices)
        if (i >= uint32_t(nv)) return "the geometry has a triangle index out of range";
    rcCalcBounds(&geo.vertices[0].x, nv, cfg.bmin, cfg.bmax);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(cfg.bmin[i]) || !std::isfinite(cfg.bmax[i]))
            return "the geometry has a vertex that is not a number";
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return "the geometry has no extent";
    // Widened before multiplying because the product can overflow an int: 50000 x 50000 cells is
    // 2.5 billion. The limit is reached at roughly 1229 m square with 0.3 m cells.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells)
        return fmt::format("the map is too large for a cell size of {} m ({} x {} cells)", cfg.cs,
                           cfg.width, cfg.height);
    return {};
}

// The triangles worth voxelizing, as index triples. Faces looking down from the very bottom of
// the map (the underside of the ground) can bound nothing's headroom; left out, they halve the
// spans of a large floor.
std::vector<int> TrianglesToRasterize(const TriangleMesh& geo, float bottom) {
    std::vector<int> tris;
    tris.reserve(geo.indices.size());
    // The bound skips an incomplete triple at the end of the index list.
    for (size_t t = 0; t + 2 < geo.indices.size(); t += 3) {
        const glm::vec3& a = geo.vertices[geo.indices[t]];
        const glm::vec3& b = geo.vertices[geo.indices[t + 1]];
        const glm::vec3& c = geo.vertices[geo.indices[t + 2]];
        // The sign of the cross product's y tells which way a face looks. With a (0,0,0), b
        // (1,0,0) and c (0,0,1) it is -1, so the face looks down and is left out if it lies at the
        // bottom; with b and c swapped it is +1 and stays.
        if (a.y <= bottom && b.y <= bottom && c.y <= bottom && glm::cross(b - a, c - a).y < 0.f)
            continue;
        tris.insert(tris.end(),
                    {int(geo.indices[t]), int(geo.indices[t + 1]), int(geo.indices[t + 2])});
    }
    return tris;
}

// The geometry as solid voxels, without the spans an agent cannot stand on.
std::string Rasterize(rcContext& ctx, const TriangleMesh& geo, const rcConfig& cfg,
                      HeightfieldPtr& solid) {
    solid.reset(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return "out of memory for the height field";
    // Half a height voxel of tolerance, so an underside that is not perfectly level still counts
    // as the bottom.
    const std::vector<int> tris = TrianglesToRasterize(geo, cfg.bmin[1] + 0.5f * cfg.ch);
    const float* verts = &geo.vertices[0].x;
    const int nv = int(geo.vertices.size());
    const int nr = int(tris.size() / 3);
    // Has to start at 0, the unwalkable area, because the marking below only touches triangles
    // that are flat enough. Steeper ones are still rasterized and act as obstacles.
    std::vector<unsigned char> areas(size_t(nr), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nr, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nr, *solid,
                              cfg.walkableClimb))
        return "rasterizing the geometry failed";
    // The order matters. This filter makes low steps such as kerbs walkable again and would undo
    // the ledge filter if run after it. The ledge filter then removes spans beside a drop deeper
    // than the climb, and the last one removes spans with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return {};
}

// The open space above the voxels, the agent's radius kept from the walls, cut into regions.
// The voxels are freed as soon as they are read.
std::string BuildRegions(rcContext& ctx, const rcConfig& cfg, HeightfieldPtr solid,
                         CompactPtr& chf) {
    chf.reset(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return "building the compact height field failed";
    // The compact field is a separate copy, so the voxels can go before the stages below allocate
    // their own memory.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so the mesh
    // describes where its centre may be. It must come before the distance field, which measures
    // from the shrunken border.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return "eroding the walkable area failed";
    if (!rcBuildDistanceField(&ctx, *chf)) return "building the distance field failed";
    // Reads the distance field built just above. The border size is 0 because the whole map is a
    // single tile with no neighbours to stitch to.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return "building regions failed";
    return {};
}

// The regions' outlines as walkable polygons, with their height detail.
std::string BuildPolygons(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf,
                          PolyMeshes& out) {
    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return "building contours failed";
    // Erosion can leave nothing, for instance when every passage is narrower than the agent, so
    // this is reported as a matter of the map and not as a failed stage.
    if (cset->nconts == 0) return "no walkable surface is wide and high enough for the agent";
    out.poly.reset(rcAllocPolyMesh());
    if (!out.poly || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *out.poly))
        return "building polygons failed";
    out.detail.reset(rcAllocPolyMeshDetail());
    if (!out.detail || !rcBuildPolyMeshDetail(&ctx, *out.poly, chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *out.detail))
        return "building the detail mesh failed";
    if (out.poly->npolys == 0) return "no walkable surface is wide and high enough for the agent";
    // Recast leaves the flags at 0, and the query filter skips polygons without a flag, so without
    // this loop no walkable polygon would ever be found.
    for (int i = 0; i < out.poly->npolys; ++i)
        out.poly->flags[i] = out.poly->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    return {};
}

// Recast's stages from triangles to polygons.
std::string BuildPolyMeshes(const TriangleMesh& geo, const rcConfig& cfg, PolyMeshes& out) {
    // Recast's own logging and timers are off; failures reach the caller through the returned
    // strings.
    rcContext ctx(false);
    HeightfieldPtr solid;
    CompactPtr chf;
    // Each stage runs only if the one before it returned no error, so `solid` and `chf` are never
    // dereferenced after a failure. BuildRegions takes the voxels over, while the compact field
    // stays alive here because the detail mesh samples its heights.
    std::string error = Rasterize(ctx, geo, cfg, solid);
    if (error.empty()) error = BuildRegions(ctx, cfg, std::move(solid), chf);
    if (error.empty()) error = BuildPolygons(ctx, cfg, *chf, out);
    return error;
}

// The result only borrows the arrays in `pm`, which must therefore outlive the dtCreateNavMeshData
// call that copies them.
dtNavMeshCreateParams NavMeshParams(const PolyMeshes& pm, const rcConfig& cfg,
                                    const NavMeshBuildSettings& s) {
    const rcPolyMesh& poly = *pm.poly;
    const rcPolyMeshDetail& detail = *pm.detail;
    dtNavMeshCreateParams params{};
    params.verts = poly.verts;
    params.vertCount = poly.nverts;
    params.polys = poly.polys;
    params.polyAreas = poly.areas;
    params.polyFlags = poly.flags;
    params.polyCount = poly.npolys;
    params.nvp = poly.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in metres, unlike their namesakes in `cfg`, which count voxels.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, poly.bmin);
    rcVcopy(params.bmax, poly.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // A bounding volume tree over the polygons lets nearest-point lookups skip most of the tile.
    params.buildBvTree = true;
    return params;
}

// Detour's mesh of one tile holding all of Recast's polygons.
std::string CreateNavMesh(const PolyMeshes& pm, const rcConfig& cfg, const NavMeshBuildSettings& s,
                          NavMeshPtr& nav) {
    dtNavMeshCreateParams params = NavMeshParams(pm, cfg, s);
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return "the mesh has too many vertices or polygons for one tile";
    nav.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it along with the tile. Only
    // when that handover fails does it have to be freed here.
    if (!nav || dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return "initialising the navigation mesh failed";
    }
    return {};
}

// The path queries and the crowd of up to `maxAgents` over `nav`.
std::string CreateQueryAndCrowd(dtNavMesh* nav, int maxAgents, float agentRadius, QueryPtr& q,
                                CrowdPtr& c) {
    q.reset(dtAllocNavMeshQuery());
    // 4096 is the number of nodes a search may use; when they run out, Detour returns the best
    // path found so far.
    if (!q || dtStatusFailed(q->init(nav, 4096))) return "initialising queries failed";
    c.reset(dtAllocCrowd());
    // The largest agent radius the crowd is laid out for: twice the baked radius and at least 1 m,
    // so 0.5 gives 1 and 0.8 gives 1.6.
    if (!c || !c->init(maxAgents, std::max(agentRadius * 2.f, 1.f), nav))
        return "initialising the crowd failed";
    // Velocity sampling for avoidance is most of a crowd update; Detour's default is its finest
    // setting, this is its demo's medium one (2.5x cheaper).
    dtObstacleAvoidanceParams avoid = *c->getObstacleAvoidanceParams(0);
    // Only the sampling pattern changes; the other values stay as copied from the profile, which
    // is then written back under index 0.
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    c->setObstacleAvoidanceParams(0, &avoid);
    return {};
}

}  // namespace

// Builds everything in locals and moves it into the members only at the end, so a failed bake
// never leaves a mesh without its query or crowd. Returns an empty string on success and the
// reason otherwise. Expects the old crowd and query to be gone already, since replacing the mesh
// first would leave them pointing at freed memory; Bake calls Reset for that.
std::string NavigationImpl::BuildMesh(const TriangleMesh& geo, const NavMeshBuildSettings& s) {
    if (std::string error = CheckBakeInput(geo, s); !error.empty()) return error;
    rcConfig cfg = BakeConfig(s);
    PolyMeshes polys;
    NavMeshPtr nav;
    QueryPtr q;
    CrowdPtr c;
    std::string error = FitGrid(geo, cfg);
    if (error.empty()) error = BuildPolyMeshes(geo, cfg, polys);
    if (error.empty()) error = CreateNavMesh(polys, cfg, s, nav);
    if (error.empty()) error = CreateQueryAndCrowd(nav.get(), maxAgents, s.agentRadius, q, c);
    if (!error.empty()) return error;
    mesh = std::move(nav);
    query = std::move(q);
    crowd = std::move(c);
    agentRadius = s.agentRadius;
    return {};
}

// --- Navigation ----------------------------------------------------------------------------------

Navigation::Navigation(int maxAgents) : impl_(std::make_unique<NavigationImpl>(maxAgents)) {
    if (current_.previous()) Log::Error("Navigation: a second navigation replaces the current one");
    // One entry per possible crowd slot, fixed from here on, so an index from the crowd can be
    // used directly.
    impl_->slots.assign(size_t(impl_->maxAgents), nullptr);
    if (Engine* e = Engine::Current()) {
        e->AddSystem(this);
        // Agents enabled before this object existed found no Navigation in OnEnable and have to be
        // picked up now. There is no crowd yet, so AddAgent puts them on the waiting list.
        for (NavMeshAgent* a : FindObjectsOfType<NavMeshAgent>())
            if (a->isActiveAndEnabled()) AddAgent(a);
    } else {
        Log::Error("Navigation: made without an engine; agents will never move");
    }
}

Navigation::~Navigation() {
    // Out of the engine it joined, which need not be the one running now.
    if (World* w = current_.world()) w->engine().RemoveSystem(this);
    // Agents may outlive this object. A leftover index would make the AddAgent of a later
    // Navigation return early as if the agent were already placed.
    for (NavMeshAgent* a : impl_->slots)
        if (a) a->index_ = -1;
}

Navigation* Navigation::Current() {
    return CurrentSystem<Navigation>();
}

bool Navigation::Bake(const std::string& mapName, const NavMeshBuildSettings& settings,
                      int sceneHandle) {
    NavigationImpl& m = *impl_;
    // Comes first, so the old mesh is gone even if the new bake fails, and the agents it carried
    // wait for the next one.
    m.Reset();
    m.mapName = mapName;
    m.sceneHandle = sceneHandle;
    TriangleMesh geo;
    // Agents' own colliders are moving bodies, not walls.
    Physics::CollectStaticGeometry(geo, settings.layerMask, sceneHandle, [](const Collider& c) {
        return c.GetComponentInParent<NavMeshAgent>() == nullptr;
    });
    const std::string error = m.BuildMesh(geo, settings);
    if (!error.empty()) {
        Log::Error(fmt::format("NavMesh bake failed for map '{}': {}", mapName, error));
        m.Reset();
        return false;
    }
    // Taken out in one go, which leaves the waiting list empty. Agents disabled in the meantime
    // are dropped, as OnEnable registers them again.
    std::vector<NavMeshAgent*> pending;
    pending.swap(m.waiting);
    for (NavMeshAgent* a : pending)
        if (a->isActiveAndEnabled())
            m.Place(a, a->transform()->position() - glm::vec3(0.f, a->baseOffset(), 0.f));
    return true;
}

// Agents are not forgotten: Reset returns them to the waiting list and they keep their
// destinations.
void Navigation::Clear() {
    impl_->Reset();
    impl_->mapName.clear();
}

bool Navigation::IsBaked() const {
    return impl_->mesh != nullptr;
}
const std::string& Navigation::mapName() const {
    return impl_->mapName;
}

int Navigation::PolygonCount() const {
    if (!impl_->mesh) return 0;
    const dtNavMesh* nav = impl_->mesh.get();
    int n = 0;
    // Tile entries without a header are empty and do not count. Before the first bake the result
    // is 0.
    for (int i = 0; i < nav->getMaxTiles(); ++i) {
        const dtMeshTile* t = nav->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

void Navigation::OnSceneUnloaded(int sceneHandle) {
    // The mesh of an unloaded map is gone with it.
    if (impl_->mesh && impl_->sceneHandle >= 0 && impl_->sceneHandle == sceneHandle) Clear();
}

// Finds the mesh point nearest `source` within a sphere of `maxDistance`; `hit` is reset first, so
// a failed call leaves no old values in it.
bool Navigation::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance) const {
    hit = NavMeshHit{};
    if (!(maxDistance > 0.f)) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    glm::vec3 p;
    if (!impl_->Nearest(source, ext, ref, p)) return false;
    const float d = glm::length(p - source);
    // The search box reaches further at its corners than the sphere: with a maximum of 4, a point
    // offset by (3,3,0) lies inside the box but is 4.24 away and is refused.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Plans in two steps: findPath yields the chain of polygons, then findStraightPath pulls a line
// taut through them and yields the corners. On failure the path stays empty and invalid, whatever
// it held before.
bool Navigation::CalculatePath(const glm::vec3& from, const glm::vec3& to,
                               NavMeshPath& path) const {
    NavigationImpl& m = *impl_;
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    dtPolyRef a, b;
    glm::vec3 pa, pb;
    if (!m.Nearest(from, kTargetExtents, a, pa) || !m.Nearest(to, kTargetExtents, b, pb))
        return false;
    int npolys = 0;
    const dtStatus s =
        m.query->findPath(a, b, &pa.x, &pb.x, &m.filter, m.polys.data(), &npolys, kMaxPathPolys);
    if (dtStatusFailed(s) || npolys == 0) return false;
    glm::vec3 end = pb;
    if (m.polys[size_t(npolys - 1)] != b) {
        // Unreachable: the path ends at the point of its last polygon nearest the target.
        bool over = false;
        m.query->closestPointOnPoly(m.polys[size_t(npolys - 1)], &pb.x, &end.x, &over);
    }
    int ncorners = 0;
    // The two null arguments are the flags and polygons of each corner, which are not needed here.
    // No more than kMaxCorners corners are written.
    m.query->findStraightPath(&pa.x, &end.x, m.polys.data(), npolys, m.straight.data(), nullptr,
                              nullptr, &ncorners, kMaxCorners);
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(V(&m.straight[size_t(i) * 3]));
    // Complete needs both: the chain ends in the target's polygon and the search did not flag its
    // result as partial.
    path.status = m.polys[size_t(npolys - 1)] == b && !dtStatusDetail(s, DT_PARTIAL_RESULT)
                      ? NavMeshPathStatus::PathComplete
                      : NavMeshPathStatus::PathPartial;
    return ncorners > 0;
}

// Walks from `from` straight towards `to` across the mesh. True means something is in the way,
// false that the end was reached.
bool Navigation::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) const {
    NavigationImpl& m = *impl_;
    hit = NavMeshHit{};
    dtPolyRef start;
    glm::vec3 ps;
    // With no mesh under the start there is nothing to walk on, which counts as blocked on the
    // spot.
    if (!m.Nearest(from, kPlaceExtents, start, ps)) {
        hit.position = from;
        hit.hit = true;
        return true;
    }
    float t = 0.f, normal[3];
    int n = 0;
    m.query->raycast(start, &ps.x, &to.x, &m.filter, &t, normal, m.polys.data(), &n, kMaxPathPolys);
    // `t` is the fraction of the way covered before a wall; Detour sets it to FLT_MAX when no wall
    // was met.
    if (t >= 1.f || t == FLT_MAX) {
        hit.position = to;
        hit.distance = glm::length(to - ps);
        return false;
    }
    // From (0,0,0) towards (10,0,0) with t at 0.4 the hit is (4,0,0) at distance 4. The point lies
    // on the straight line, so its height is not sampled from the mesh.
    hit.position = ps + (to - ps) * t;
    hit.distance = glm::length(hit.position - ps);
    hit.hit = true;
    return true;
}

// --- Agents --------------------------------------------------------------------------------------

void Navigation::AddAgent(NavMeshAgent* a) {
    // Repeated calls do no harm: an agent with a slot is left alone, and one already waiting is
    // not listed twice.
    if (a->index_ >= 0) return;
    NavigationImpl& m = *impl_;
    if (!m.crowd) {
        if (std::find(m.waiting.begin(), m.waiting.end(), a) == m.waiting.end())
            m.waiting.push_back(a);
        return;
    }
    m.Place(a, a->transform()->position() - glm::vec3(0.f, a->baseOffset(), 0.f));
}

void Navigation::RemoveAgent(NavMeshAgent* a) {
    NavigationImpl& m = *impl_;
    // An agent may be waiting or placed, so both are handled; whichever does not apply is a no-op.
    // Its target is kept for when it is enabled again.
    m.waiting.erase(std::remove(m.waiting.begin(), m.waiting.end(), a), m.waiting.end());
    m.Unplace(a);
}

bool Navigation::AgentSetDestination(NavMeshAgent* a, const glm::vec3& target) {
    if (a->index_ < 0) return false;
    NavigationImpl& m = *impl_;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(a->index_);
    // Sliding needs a finished path, since a pending one does not lead to the target yet. With the
    // destination at (10,0,0), a target at (10.2,0,0) slides and one at (12,0,0) is planned
    // afresh. destination_ follows each slide, so many small steps can add up without a new plan.
    if (a->hasTarget_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        ag->corridor.getPathCount() > 0 && glm::length(target - a->destination_) < 1.f) {
        // A chased target moves a little every frame: sliding the end of the current path
        // along the surface costs far less than planning a new one.
        dtPolyRef ref;
        glm::vec3 p;
        if (!m.Nearest(target, kTargetExtents, ref, p)) return false;
        // The slide can stop short at a wall. If the path's end is then 5 cm or more from the
        // wanted point, control falls through to a full request.
        if (ag->corridor.moveTargetPosition(&p.x, m.query.get(), &m.filter) &&
            glm::length(V(ag->corridor.getTarget()) - p) < 0.05f) {
            // The crowd keeps its own copy of the target, which Remaining also reads; it has to
            // agree with the moved end of the path.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            a->destination_ = V(ag->targetPos);
            return true;
        }
    }
    return m.RequestTarget(a, target);
}

void Navigation::AgentResetPath(NavMeshAgent* a) {
    // Cleared even without a slot, so a later Place does not bring the dropped destination back.
    a->hasTarget_ = false;
    if (a->index_ >= 0) impl_->crowd->resetMoveTarget(a->index_);
}

bool Navigation::AgentWarp(NavMeshAgent* a, const glm::vec3& position) {
    NavigationImpl& m = *impl_;
    if (!m.crowd) return false;
    dtPolyRef ref;
    glm::vec3 p;
    // Looked up before the agent is taken out, so a warp with no mesh nearby returns false and
    // leaves the agent where it was.
    if (!m.Nearest(position, kPlaceExtents, ref, p)) return false;
    // Leaving and rejoining the crowd discards the old path and velocity. Place then requests the
    // kept destination from the new spot. The slot may change, so index_ must be read again
    // afterwards.
    m.Unplace(a);
    m.Place(a, p);
    return a->index_ >= 0;
}

Navigation::AgentState Navigation::AgentStateOf(const NavMeshAgent* a) const {
    AgentState s;
    // An agent without a slot gets the default state.
    if (a->index_ < 0 || !impl_->crowd) return s;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a->index_);
    s.onMesh = ag->state == DT_CROWDAGENT_STATE_WALKING;
    s.velocity = V(ag->vel);
    s.desired = V(ag->dvel);
    s.position = V(ag->npos);
    // Without a target the path fields keep their defaults, while the position and velocities
    // above are still reported.
    if (!a->hasTarget_) return s;
    const unsigned char t = ag->targetState;
    s.pending = t == DT_CROWDAGENT_TARGET_REQUESTING ||
                t == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                t == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    s.hasPath = t == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
    // While the path is being planned the straight-line distance stands in, so a caller polling
    // right after SetDestination does not read 0 and take it for an arrival.
    s.remaining = s.hasPath   ? impl_->Remaining(ag)
                  : s.pending ? glm::length(a->destination_ - s.position)
                              : 0.f;
    return s;
}

void Navigation::AfterRoutines() {
    UpdateAgents(Time::deltaTime());
}

void Navigation::UpdateAgents(float dt) {
    NavigationImpl& m = *impl_;
    // A paused frame with dt 0 is skipped entirely; a hand move made during it is noticed on the
    // next running frame, because lastWritten_ stays as it was.
    if (!m.crowd || !(dt > 0.f)) return;
    // First pass: settles hand moves and settings before the crowd steps, so the step already uses
    // them.
    for (size_t i = 0; i < m.slots.size(); ++i) {
        NavMeshAgent* a = m.slots[i];
        if (!a) continue;
        const glm::vec3 now = a->transform()->position();
        if (glm::length(now - a->lastWritten_) > 1e-3f) {
            // Moved by hand: treated as a warp to the new place.
            const glm::vec3 feet = now - glm::vec3(0.f, a->baseOffset(), 0.f);
            if (!AgentWarp(a, feet)) {
                Log::Error(
                    fmt::format("NavMeshAgent '{}' on map '{}' was moved off the "
                                "navigation mesh (to {})",
                                a->name(), m.mapName, Vec(now)));
                m.Unplace(a);
                m.waiting.push_back(a);
            }
            // After a warp the agent may sit in another slot, so `i` must not be used for it any
            // more in this pass.
            continue;
        }
        const dtCrowdAgent* ag = m.crowd->getAgent(int(i));
        float maxSpeed = a->speed();
        if (a->isStopped()) {
            maxSpeed = 0.f;
        } else if (a->hasTarget_ && a->stoppingDistance() > 0.f &&
                   ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            // Brakes so as to come to rest at the stopping distance: v = sqrt(2 a d).
            const float d = std::max(m.Remaining(ag) - a->stoppingDistance(), 0.f);
            // With speed 3.5, acceleration 8 and stopping distance 1: at 2 m left, d is 1 and the
            // root 4, so 3.5 still applies; at 1.25 m left, d is 0.25 and the limit 2; at 1 m or
            // less it is 0.
            maxSpeed = std::min(maxSpeed, std::sqrt(2.f * a->acceleration() * d));
        }
        // The flag covers radius, height and acceleration. Stopping and braking raise no flag and
        // are noticed by comparing speeds, so an unchanged agent costs no update.
        if (a->paramsDirty_ || ag->params.maxSpeed != maxSpeed) {
            const dtCrowdAgentParams p = m.Params(*a, maxSpeed);
            m.crowd->updateAgentParameters(int(i), &p);
            a->paramsDirty_ = false;
        }
    }
    m.crowd->update(dt, nullptr);
    // Second pass, after the step: the slots are read afresh because the first pass may have
    // emptied or moved some.
    for (size_t i = 0; i < m.slots.size(); ++i) {
        NavMeshAgent* a = m.slots[i];
        if (!a) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(int(i));
        // Also refreshes lastWritten_, without which the crowd's own movement would look like a
        // hand move on the next frame.
        m.WriteTransform(a, V(ag->npos));
        if (!a->updateRotation() || a->angularSpeed() <= 0.f) continue;
        const glm::vec2 v(ag->vel[0], ag->vel[2]);
        // Below 0.1 m/s the direction is mostly noise, so an agent that is almost standing keeps
        // its heading instead of twitching.
        if (glm::length(v) < 0.1f) continue;
        // Yaw of the walking direction (Z forward, X right).
        Transform* t = a->transform();
        const float want = glm::degrees(std::atan2(v.x, v.y));
        const float have = t->eulerAngles().y;
        // Wraps the difference into -180 to 180 so the agent turns the short way round: have 350
        // and want 10 gives -340 + 540 = 200, less 180 is 20. The 540 keeps fmod's argument from
        // going negative for a yaw up to 360.
        float diff = std::fmod(want - have + 540.f, 360.f) - 180.f;
        const float stepMax = a->angularSpeed() * dt;
        // Limits the turn for this frame: 120 degrees per second at a dt of 0.02 allows 2.4
        // degrees.
        diff = std::clamp(diff, -stepMax, stepMax);
        // Only the yaw is replaced; pitch and roll are written back as they were.
        const glm::vec3 e = t->eulerAngles();
        t->SetEulerAngles({e.x, have + diff, e.z});
    }
}

}  // namespace platform
