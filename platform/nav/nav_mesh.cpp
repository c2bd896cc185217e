/*
 * Forwards the static NavMesh calls to the current Navigation system, which does the baking and
 * the queries. With no such system each call has its own fallback, and the results passed by
 * reference are reset first so that no old values remain.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/nav/navigation.h"

namespace platform {

float NavMeshPath::Length() const {
    float sum = 0.f;
    // Starts at the second corner, so fewer than two corners give 0.
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::length(corners[i] - corners[i - 1]);
    return sum;
}

bool NavMesh::Bake(const std::string& mapName, const NavMeshBuildSettings& settings,
                   int sceneHandle) {
    Navigation* n = Navigation::Current();
    return n && n->Bake(mapName, settings, sceneHandle);
}

void NavMesh::Clear() {
    if (Navigation* n = Navigation::Current()) n->Clear();
}

bool NavMesh::IsBaked() {
    Navigation* n = Navigation::Current();
    return n && n->IsBaked();
}

const std::string& NavMesh::mapName() {
    // Gives the returned reference something lasting to point to.
    static const std::string none;
    Navigation* n = Navigation::Current();
    return n ? n->mapName() : none;
}

int NavMesh::PolygonCount() {
    Navigation* n = Navigation::Current();
    return n ? n->PolygonCount() : 0;
}

bool NavMesh::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    Navigation* n = Navigation::Current();
    return n && n->SamplePosition(source, hit, maxDistance);
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    Navigation* n = Navigation::Current();
    return n && n->CalculatePath(from, to, path);
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) {
    hit = NavMeshHit{};
    Navigation* n = Navigation::Current();
    // With no system the ray counts as blocked at its start, so a caller does not take the way as
    // clear.
    if (!n) {
        hit.position = from;
        hit.hit = true;
        return true;
    }
    return n->Raycast(from, to, hit);
}

}  // namespace platform
