/*
 * Fills a level tile from the player's profile and the level table, and starts the level when the
 * tile is pressed. SetInfo has to run before a press, because OnClick hands the stored level
 * number to the session. The lock is worked out first, since the number, stars, icon strength and
 * key focus all depend on it. The static icon and colour lookups need no tile.
 */
#include "game/screens/campaign_item.h"

#include <algorithm>
#include <string>

#include "game/flow/services/game_manager.h"
#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/ui_main_manager.h"
#include "platform/canvas/button.h"

namespace game {

void CampaignItem::SetInfo(int id, GameType type, int starsEarned) {
    levelID = id;
    // The highest reached level is itself open: with a MaxLevel of 5, tile 5 can be played and
    // tile 6 is locked.
    const bool locked = GameManager::Instance()->PlayerProfile()->MaxLevel < id;
    lockImage->SetActive(locked);
    gameType = type;
    isClick = false;
    levelTxt->text = std::to_string(id);
    levelTxt->gameObject()->SetActive(!locked);
    if (locked)
        HideAllStars();
    else
        SetStar(starsEarned);
    const auto& rows = GameManager::Instance()->mainGameData.rawLevelMainGames;
    if (platform::Image* icon = modeIcon.Get()) {
        // Levels count from 1 and rows from 0, so level 3 reads row 2. A tile past the table's end
        // hides its icon instead of reading outside it.
        const bool known = id >= 1 && size_t(id) <= rows.size();
        icon->gameObject()->SetActive(known);
        if (known) {
            const ModeType mode = rows[size_t(id - 1)].ModeType;
            icon->sprite = platform::Sprite::Icon(ModeIconName(mode));
            // Behind its lock a level's mode is still told, but quieter.
            icon->color = ModeColor(mode) * glm::vec4(1.f, 1.f, 1.f, locked ? 0.55f : 1.f);
        }
    }
    // The keys' focus starts on the level to play next (the highest open one).
    if (auto* button = GetComponentInChildren<platform::Button>(true))
        button->focusPriority =
            locked ? 0 : (id == GameManager::Instance()->PlayerProfile()->MaxLevel ? 2 : 1);
}

const char* CampaignItem::ModeIconName(ModeType mode) {
    switch (mode) {
        case ModeType::C4:
            return "bomb";
        case ModeType::Hostage:
            return "person";
        case ModeType::DeathMatch:
            return "crosshair";
    }
    // Reached when the value matches none of the cases, so the caller still gets an icon name.
    return "crosshair";
}

glm::vec4 CampaignItem::ModeColor(ModeType mode) {
    switch (mode) {
        case ModeType::C4:
            return {1.f, 0.66f, 0.15f, 1.f};
        case ModeType::Hostage:
            return {0.35f, 0.85f, 0.45f, 1.f};
        case ModeType::DeathMatch:
            return {1.f, 0.33f, 0.3f, 1.f};
    }
    return glm::vec4(1.f);
}

void CampaignItem::SetStar(int starsEarned) {
    const int n = std::clamp(starsEarned, 0, 3);
    // Two earned stars light indexes 0 and 1 and switch the third off. Both states are set each
    // time because a tile is filled again whenever the list opens.
    for (size_t i = 0; i < Stars.size(); ++i) Stars[i]->gameObject()->SetActive(int(i) < n);
}

void CampaignItem::HideAllStars() {
    for (auto& s : Stars) s->gameObject()->SetActive(false);
}

void CampaignItem::OnClick() {
    isClick = true;
    SessionPort* gc = SessionPort::Current();
    // The level is chosen before loading starts, since LoadLevel takes no level number of its own.
    gc->SelectCampaignLevel(levelID);
    gc->LoadLevel();
    UIMainManager* ui = UIMainManager::Instance();
    ui->CampaignPanel->Hide();
    MainMenuPanel* menu = ui->mainMenuUI.Get();
    menu->HideMap(false);
    menu->ActiveModel(false);
    PlaySound(MusicSoundType::button_press);
    if (SoundManager* s = SoundManager::Instance()) s->MuteBGSound();
}

}  // namespace game
