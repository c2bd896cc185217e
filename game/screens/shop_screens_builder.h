#pragma once
#include "platform/engine/transform.h"

namespace game {

class BarPanelLeft;
class ConglatulationPanel;
class ShopPanel;

struct ShopScreens {
    ShopPanel* shop = nullptr;
    BarPanelLeft* barPanelLeft = nullptr;
    ConglatulationPanel* conglatulation = nullptr;
};

// The shop, the left gold bar and the congratulation screen, each on a canvas of its own below
// the screen manager, at the given sorting orders.
ShopScreens BuildShopScreens(platform::Transform* manager, int shopOrder, int goldBarOrder,
                             int conglatulationOrder);

}  // namespace game
