/*
 * Spends one grenade from the profile, updates the HUD, launches a clone from posFire and blanks
 * the hand model for two seconds. The throw itself does not look at the count;
 * PlayerController::OnAttack turns down grenade requests at zero. A null profile, model or hand
 * mesh skips just its own step.
 */
#include "game/player/grenade_weapon.h"

#include "game/flow/services/game_manager.h"
#include "game/flow/services/hud_port.h"
#include "game/player/grenade.h"
#include "game/player/player_controller.h"
#include "game/player/v_fps_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace game {

void GrenadeWeapon::OnAttack() {
    GameManager* gm = GameManager::Instance();
    PlayerProfiles* profile = gm ? gm->PlayerProfile() : nullptr;
    if (profile && profile->GrenadeCount > 0) {
        --profile->GrenadeCount;
        Hud().UpdateGrenadeCount(profile->GrenadeCount);
    }
    // Tested after the decrement, so the throw that takes the count from 1 to 0 already shows the
    // image.
    if (profile && profile->GrenadeCount == 0) Hud().ShowNadeAdImage();

    if (grenade && posFire) {
        platform::GameObject* copy = platform::Instantiate(grenade->gameObject(), nullptr);
        copy->transform()->SetPositionAndRotation(posFire->position(), glm::quat(1, 0, 0, 0));
        copy->SetActive(true);
        if (Grenade* g = copy->GetComponent<Grenade>()) {
            PlayerController* player = GetComponentInParent<PlayerController>();
            vFPSController* fps = player ? player->vFPSController.Get() : nullptr;
            glm::vec3 forward = transform()->forward();
            if (player && player->mainCamera) forward = player->mainCamera->transform()->forward();
            // Moving forward doubles the throw: InputY above zero gives 5, while standing, backing
            // up or a null controller gives 2.5.
            const float speed = fps && fps->InputY() > 0.f ? 5.f : 2.5f;
            g->SetInfo(forward, speed);
        }
    }
    StartCoroutine(IeHideMesh());
}

platform::Routine GrenadeWeapon::IeHideMesh() {
    if (grenadeMesh) grenadeMesh->gameObject()->SetActive(false);
    co_await platform::WaitForSeconds(2.f);
    if (grenadeMesh) grenadeMesh->gameObject()->SetActive(true);
}

}  // namespace game
