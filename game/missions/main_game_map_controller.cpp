#include "game/missions/main_game_map_controller.h"

#include "game/flow/services/hud_port.h"
#include "game/flow/services/session_port.h"
#include "game/player/player_controller.h"
#include "platform/nav/nav_mesh.h"

namespace game {

void MainGameMapController::SetInfo() {
    if (SessionPort* gc = SessionPort::Current()) gc->SetPlayerController(playerController.Get());
    PlayerController* player = playerController.Get();
    for (auto& ref : enemyAis) {
        EnemyAI* enemy = ref.Get();
        if (!enemy) continue;
        enemy->SetTarget(player ? player->transform() : nullptr);
        enemy->SetInfo();
    }
}

glm::vec3 MainGameMapController::GetPositionC4() const {
    if (C4* bomb = c4.Get()) return bomb->transform()->position();
    return glm::vec3(0.f);
}

void MainGameMapController::Start() {
    // The map's colliders are all in place by now; enemies find the mesh from their first frame.
    platform::NavMesh::Bake(gameObject()->name(), {}, gameObject()->sceneHandle());
    StartCoroutine(IeStart());
}

platform::Routine MainGameMapController::IeStart() {
    // Two frame ends: the level loader hands over the row and the map's other components start.
    co_await platform::WaitForEndOfFrame{};
    co_await platform::WaitForEndOfFrame{};
    Hud().ResetMissionBars();
    Hud().SetLevelInfo(rawLevelMainGame);
    if (PlayerController* player = playerController.Get())
        if (playerTrans) player->transform()->SetPosition(playerTrans->position());
}

}  // namespace game
