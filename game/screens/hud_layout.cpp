#include "game/screens/hud_layout.h"

#include <algorithm>

#include "game/screens/layout_kit.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace game {

using namespace platform;

namespace {

// Reference sizes, canvas units (the canvas is 1080 high on every screen).
constexpr float kSide = 30.f;  // margin inside the safe area's sides and top
constexpr float kGap = 20.f;   // kept between two groups
constexpr glm::vec2 kStats{520.f, 140.f};
constexpr float kStatsMinScale = 0.7f;
constexpr glm::vec2 kMission{440.f, 150.f};
constexpr float kCompassReach = 110.f;  // how far the arrow stands out right of the panel
constexpr float kMissionMinScale = 0.6f;
constexpr float kPause = 140.f;
constexpr glm::vec2 kBoosts{280.f, 300.f};
constexpr float kStick = 320.f;
constexpr float kStickInset = 30.f;
constexpr float kSlotHeight = 140.f, kGunSlot = 250.f, kGunSlotMin = 150.f, kSmallSlot = 140.f;
constexpr float kSlotGap = 12.f;
constexpr glm::vec2 kProgress{800.f, 84.f};

struct Box {
    glm::vec2 lo{0.f}, hi{0.f};
    bool OverlapsX(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x; }
};

Box At(glm::vec2 lo, glm::vec2 size) {
    return {lo, lo + size};
}

// Puts a rect's lower-left corner at `lo` of its parent's lower-left corner, at `scale`; its
// pivot stays where it was built, so a bounce or a punch still grows it about its middle.
void Place(RectTransform* rt, glm::vec2 lo, float scale = 1.f) {
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = glm::vec2(0.f);
    rt->SetAnchoredPosition(lo + rt->pivot * rt->sizeDelta * scale);
    rt->transform()->SetLocalScale({scale, scale, 1.f});
}

void Place(RectTransform* rt, glm::vec2 lo, float scale, glm::vec2 size) {
    if (!rt) return;
    rt->sizeDelta = size;
    Place(rt, lo, scale);
}

// The fire cluster's two arrangements: beside the fire button where the bottom row has room,
// stacked above it where it has not. Lower-left corners inside the cluster.
struct Cluster {
    glm::vec2 size, fire, jump, aim, swap, reload, magazine;
};
constexpr Cluster kWide{{450.f, 540.f}, {170.f, 0.f},   {0.f, 0.f},    {5.f, 170.f},
                        {160.f, 300.f}, {310.f, 300.f}, {190.f, 460.f}};
constexpr Cluster kTall{{310.f, 705.f}, {30.f, 0.f},    {0.f, 295.f}, {5.f, 465.f},
                        {170.f, 460.f}, {170.f, 300.f}, {50.f, 625.f}};

// A gun slot's icon, ammo and selection mark follow its width.
void FitSlot(RectTransform* slot, float width) {
    if (!slot) return;
    slot->sizeDelta.x = width;
    const float t = (width - kGunSlotMin) / (kGunSlot - kGunSlotMin);  // 0 narrowest, 1 widest
    if (Transform* icon = slot->transform()->Find("Icon"))
        if (auto* rt = icon->gameObject()->GetComponent<RectTransform>()) {
            rt->SetAnchoredPosition({glm::mix(52.f, 80.f, t), 0.f});
            rt->transform()->SetLocalScale(glm::vec3(glm::mix(0.78f, 1.f, t)));
        }
    if (Transform* ammo = slot->transform()->Find("Ammo"))
        if (auto* rt = ammo->gameObject()->GetComponent<RectTransform>())
            rt->SetAnchoredPosition({-glm::mix(36.f, 55.f, t), 0.f});
    if (Transform* mark = slot->transform()->Find("Selected"))
        if (auto* rt = mark->gameObject()->GetComponent<RectTransform>())
            rt->sizeDelta.x = width - 44.f;
}

}  // namespace

void HudLayout::LateUpdate() {
    const auto* panel = GetComponent<RectTransform>();
    if (!panel) return;
    const Signature now{Screen::revision(), panel->size().y};
    if (now == last_) return;
    last_ = now;
    Apply();
}

void HudLayout::Apply() {
    auto* panel = GetComponent<RectTransform>();
    const Canvas* canvas = layout::RootCanvas(*this);
    if (!panel || !canvas) return;
    const glm::vec2 full = canvas->size();
    const glm::vec2 size = panel->size();
    const float lift = full.y - size.y;  // the panel's bottom edge above the screen's (banner)
    const UiRect safe = canvas->safeArea();
    const float k = layout::ThumbScale(*canvas);
    thumbScale_ = k;
    const float left = safe.x + kSide, right = safe.x + safe.width - kSide;
    const float top = safe.y + safe.height - lift - kSide;
    const float bottom = std::max(0.f, safe.y - lift) + kBottom;
    const glm::vec2 centre(full.x * 0.5f, full.y * 0.5f - lift);

    // Corners: pause, stick.
    const Box pauseBox = At({right - kPause * k, top - kPause * k}, glm::vec2(kPause * k));
    Place(pause.Get(), pauseBox.lo, k);
    const Box stickBox =
        At({left + kStickInset * k, bottom + kStickInset * k}, glm::vec2(kStick * k));
    Place(stick.Get(), stickBox.lo, k, glm::vec2(kStick));

    // Top row: the health bars shrink, then the panel, until the panel fits between them and
    // the pause button; it slides off the centre rather than onto either.
    const float rowRight = pauseBox.lo.x - kGap;
    const float missionWidth = kMission.x + kCompassReach;
    float statsScale = 1.f;
    auto span = [&](float s) { return rowRight - (left + kStats.x * s + kGap); };
    if (span(1.f) < missionWidth)
        statsScale =
            std::clamp((rowRight - kGap - left - missionWidth) / kStats.x, kStatsMinScale, 1.f);
    const float missionScale = std::clamp(span(statsScale) / missionWidth, kMissionMinScale, 1.f);
    const Box statsBox = At({left, top - kStats.y * statsScale}, kStats * statsScale);
    Place(stats.Get(), statsBox.lo, statsScale);
    const float panelWidth = kMission.x * missionScale;
    const float rowLeft = statsBox.hi.x + kGap;
    float missionLeft = centre.x - panelWidth * 0.5f;
    missionLeft = std::min(missionLeft, rowRight - missionWidth * missionScale);
    missionLeft = std::max(missionLeft, rowLeft);
    const Box missionBox =
        At({missionLeft, top - kMission.y * missionScale}, kMission * missionScale);
    Place(mission.Get(), missionBox.lo, missionScale);

    // The defuse and rescue bars hang under whatever of the top row is above them.
    const float progressWidth = std::min(kProgress.x, right - left);
    const float progressLeft = std::clamp(
        missionBox.lo.x + panelWidth * 0.5f - progressWidth * 0.5f, left, right - progressWidth);
    Box progressBox = At({progressLeft, 0.f}, {progressWidth, kProgress.y});
    float progressTop = missionBox.lo.y;
    for (const Box& b : {statsBox, pauseBox})
        if (b.OverlapsX(progressBox)) progressTop = std::min(progressTop, b.lo.y);
    progressBox =
        At({progressLeft, progressTop - kGap - kProgress.y}, {progressWidth, kProgress.y});
    for (auto& frame : progressFrames)
        Place(frame.Get(), progressBox.lo + glm::vec2(0.f, lift), 1.f,
              {progressWidth, kProgress.y});

    // Bottom row: the cluster stacks up when the weapon bar would not fit beside it in one row
    // at its narrowest; the bar then narrows its gun slots and, if need be, wraps.
    const float rowStart = stickBox.hi.x + kGap;
    auto barSpan = [&](const Cluster& c) { return right - c.size.x * k - kGap - rowStart; };
    const float oneRowMin = (2.f * kGunSlotMin + 2.f * kSmallSlot + 3.f * kSlotGap) * k;
    stacked_ = barSpan(kWide) < oneRowMin;
    const Cluster& c = stacked_ ? kTall : kWide;
    const Box clusterBox = At({right - c.size.x * k, bottom}, c.size * k);
    Place(controls.Get(), clusterBox.lo, k, c.size);
    Place(fire.Get(), c.fire);
    Place(jump.Get(), c.jump);
    Place(aim.Get(), c.aim);
    Place(swap.Get(), c.swap);
    Place(reload.Get(), c.reload);
    Place(magazine.Get(), c.magazine);

    const float room = barSpan(c) / k;  // reference units
    wrapped_ = room < oneRowMin / k;
    const float smalls = 2.f * kSmallSlot + kSlotGap;
    const float gun =
        wrapped_ ? std::clamp((room - kSlotGap) * 0.5f, kGunSlotMin, kGunSlot)
                 : std::clamp((room - smalls - 2.f * kSlotGap) * 0.5f, kGunSlotMin, kGunSlot);
    FitSlot(slots[0].Get(), gun);
    FitSlot(slots[1].Get(), gun);
    glm::vec2 barSize;
    if (wrapped_) {
        // Guns on top, knife and grenade under them.
        barSize = {std::max(2.f * gun + kSlotGap, smalls), 2.f * kSlotHeight + kSlotGap};
        const float under = (barSize.x - smalls) * 0.5f;
        Place(slots[0].Get(), {0.f, kSlotHeight + kSlotGap});
        Place(slots[1].Get(), {gun + kSlotGap, kSlotHeight + kSlotGap});
        Place(slots[2].Get(), {under, 0.f});
        Place(slots[3].Get(), {under + kSmallSlot + kSlotGap, 0.f});
    } else {
        barSize = {2.f * gun + smalls + 2.f * kSlotGap, kSlotHeight};
        Place(slots[0].Get(), {0.f, 0.f});
        Place(slots[1].Get(), {gun + kSlotGap, 0.f});
        Place(slots[2].Get(), {2.f * (gun + kSlotGap), 0.f});
        Place(slots[3].Get(), {2.f * (gun + kSlotGap) + kSmallSlot + kSlotGap, 0.f});
    }

    const float barWidth = barSize.x * k;
    const float barLeft = std::clamp(centre.x - barWidth * 0.5f, rowStart,
                                     std::max(rowStart, clusterBox.lo.x - kGap - barWidth));
    Place(weapons.Get(), {barLeft, bottom}, k, barSize);

    // Boosts: at mid-height on the left, between the stick and whatever is above them.
    const Box boostsAt = At({left, 0.f}, kBoosts * k);
    float ceiling = statsBox.lo.y;
    if (boostsAt.OverlapsX(progressBox)) ceiling = std::min(ceiling, progressBox.lo.y);
    float boostsLow = centre.y + 40.f - kBoosts.y * k * 0.5f;
    boostsLow = std::min(boostsLow, ceiling - kGap - kBoosts.y * k);
    boostsLow = std::max(boostsLow, stickBox.hi.y + kGap);
    Place(boosts.Get(), {left, boostsLow}, k);
}

}  // namespace game
