/*
 * Checks the canvas without drawing anything: who gets a pointer, what shapes images emit, how
 * layouts and scroll views place their children, and how text is measured. The fixture's tests
 * build small trees, send fingers through the driver and read back click counts or rectangles
 * after a step. Shape and text tests need no engine, since they hand an image a sink that measures
 * polygons or ask the font directly. Canvas positions count from the lower-left while the driver's
 * fingers count from the top-left, so y is flipped as 720 - y on the way.
 */
#include "platform/canvas/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas_kit.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic_raycaster.h"
#include "platform/canvas/image.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/mask.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/scroll_rect.h"
#include "platform/canvas/text.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"
#include "platform/render/screen.h"

using namespace platform;
using namespace canvas_kit;

namespace {

// Records the pointer callbacks an element receives, in order.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    std::vector<std::string> calls;
    void OnPointerEnter(const PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { calls.push_back("exit"); }
    void OnPointerDown(const PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { calls.push_back("click"); }
};

// A headless engine with the canvas system on a 1280 × 720 screen; canvases made here map one
// canvas unit to one pixel.
class CanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Application state is static and would otherwise carry over from an earlier test in the
        // same process.
        Application::ResetForTests();
        Screen::SetSize(1280, 720);
        // The engine gets only a pointer to a member of this fixture, which is why TearDown shuts
        // it down while the canvas system still exists.
        engine_.AddSystem(&canvas_);
    }
    void TearDown() override { engine_.Shutdown(); }

    // A tap at a pixel given with the origin at the lower-left (the driver takes top-left).
    void Tap(glm::vec2 p) {
        // Press and release fall in separate frames, as with a real finger. A point 200 up from
        // the bottom is sent as y = 520.
        driver_.FingerDown(1, p.x, 720.f - p.y);
        driver_.Step();
        driver_.FingerUp(1, p.x, 720.f - p.y);
        driver_.Step();
    }

    Engine engine_{EngineOptions{}};
    CanvasSystem canvas_;
    TestDriver driver_{engine_};
};

TEST_F(CanvasTest, TapDeliversEnterDownUpClickExitToTheTopmostElement) {
    Transform* root = MakeCanvas("UI")->transform();
    int below = 0, above = 0;
    MakeButton("Below", root, {100, 100}, {200, 200}, &below);
    // The buttons cover 100 to 300 and 150 to 350 on both axes, so (200, 200) lies in both and the
    // later sibling, drawn on top, must win.
    Button* top = MakeButton("Above", root, {150, 150}, {200, 200}, &above);
    auto* rec = top->gameObject()->AddComponent<Recorder>();
    driver_.Step();

    Tap({200, 200});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));

    Tap({120, 120});  // only the lower button is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);

    // A second down of the same finger (its release was lost) cancels the first press.
    rec->calls.clear();
    // All three events arrive within one frame and must still be handled one by one. The repeated
    // down ends the first press with an up and an exit but no click, and then the second press
    // runs in full.
    driver_.FingerDown(1, 200, 520);
    driver_.FingerDown(1, 200, 520);
    driver_.FingerUp(1, 200, 520);
    driver_.Step();
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"enter", "down", "up", "exit", "enter", "down",
                                                    "up", "click", "exit"}));
    // One click from the first tap and one from the second press here; the cancelled press adds
    // none.
    EXPECT_EQ(above, 2);
}

TEST_F(CanvasTest, CanvasGroupsDecideWhoGetsThePointer) {
    Transform* root = MakeCanvas("UI")->transform();
    int below = 0, above = 0;
    MakeButton("Below", root, {100, 100}, {200, 200}, &below);
    Button* top = MakeButton("Above", root, {100, 100}, {200, 200}, &above);
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();
    driver_.Step();

    struct Case {
        bool interactable, blocksRaycasts;
        int wantBelow, wantAbove;
    };
    const Case cases[] = {
        {true, true, 0, 1},   // the upper button takes it
        {false, true, 0, 0},  // it still blocks but does not react
        {true, false, 1, 0},  // pointers pass through to the button beneath
        {false, false, 1, 0},
    };
    for (const Case& c : cases) {
        // Needed in each round, since the direct press at the end of the loop also adds a click to
        // the upper button.
        below = above = 0;
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        Tap({200, 200});
        EXPECT_EQ(below, c.wantBelow) << c.interactable << c.blocksRaycasts;
        EXPECT_EQ(above, c.wantAbove) << c.interactable << c.blocksRaycasts;
        // A direct press does not go through a raycast, so only interactable matters: with {true,
        // false} the tap lands on the lower button, yet this press succeeds.
        EXPECT_EQ(top->Press(), c.interactable);  // the test driver's press obeys the group too
    }
}

TEST_F(CanvasTest, SortingOrderDisabledCanvasesAndNonTargetsInRaycasts) {
    Canvas* high = MakeCanvas("High", 5);  // made first, drawn last
    Canvas* low = MakeCanvas("Low", 0);
    int onHigh = 0, onLow = 0;
    MakeButton("A", high->transform(), {0, 0}, {300, 300}, &onHigh);
    MakeButton("B", low->transform(), {0, 0}, {300, 300}, &onLow);
    // Comes after A in the same canvas and covers it fully, so A gets the tap only because this
    // image is not a raycast target.
    RectTransform* deco = Node("Decoration", high->transform(), {0, 0}, {300, 300});
    deco->gameObject()->AddComponent<Image>()->raycastTarget = false;
    driver_.Step();

    Tap({50, 50});
    EXPECT_EQ(onHigh, 1);
    EXPECT_EQ(onLow, 0);

    // Disabling the component is enough: the canvas below then gets the pointer, although its
    // sorting order is lower.
    high->SetEnabled(false);
    Tap({50, 50});
    EXPECT_EQ(onHigh, 1);
    EXPECT_EQ(onLow, 1);
    EXPECT_FALSE(canvas_.IsScreenPointOverUI({600, 100}));
    // These points count from the top-left: 700 down is 20 up from the bottom, inside the 300-high
    // button. The point before misses because its x of 600 is beyond the button's right edge.
    EXPECT_TRUE(canvas_.IsScreenPointOverUI({50, 700}));
}

TEST_F(CanvasTest, NestedPanelCanvasesSortHideAndSwitchRaycastsOff) {
    Transform* root = MakeCanvas("UI")->transform();
    // Makes a panel with a canvas and raycaster of its own under the shared root, filled by one
    // button, so that both panels compete for the same pixels.
    auto panel = [&](const char* name, int order, int* clicks) {
        RectTransform* rt = Node(name, root, {0, 0}, {400, 400});
        auto* c = rt->gameObject()->AddComponent<Canvas>();
        c->sortingOrder = order;
        rt->gameObject()->AddComponent<GraphicRaycaster>();
        MakeButton("Button", rt->transform(), {0, 0}, {400, 400}, clicks);
        return c;
    };
    int onPanel = 0, onBackground = 0;
    Canvas* front = panel("Panel", 10, &onPanel);
    Canvas* back = panel("Background", 9, &onBackground);  // later in the tree, one step below
    driver_.Step();
    Tap({100, 100});
    EXPECT_EQ(onPanel, 1);
    EXPECT_EQ(onBackground, 0);

    // Only the nested canvas is switched off; its button stays enabled, yet neither a tap nor a
    // press by path may reach it.
    front->SetEnabled(false);  // a hidden panel neither draws nor takes pointers
    EXPECT_FALSE(driver_.PressButton("UI/Panel/Button"));
    Tap({100, 100});
    EXPECT_EQ(onPanel, 1);
    EXPECT_EQ(onBackground, 1);
    // Elements of a hidden canvas also drop out of the list that the canvas system keeps.
    for (const auto& n : canvas_.nodes()) EXPECT_NE(n.rect->transform()->parent()->name(), "Panel");

    // Without its raycaster the panel stays enabled but no longer counts as UI under the pointer,
    // so the click count stays at 1.
    back->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap({100, 100});
    EXPECT_EQ(onBackground, 1);
    EXPECT_FALSE(canvas_.IsScreenPointOverUI({100, 620}));
}

TEST_F(CanvasTest, DraggingOffAButtonCancelsTheClick) {
    Transform* root = MakeCanvas("UI")->transform();
    int clicks = 0;
    MakeButton("B", root, {100, 100}, {100, 100}, &clicks);
    driver_.Step();
    driver_.FingerDown(3, 150, 720 - 150);
    driver_.Step();
    EXPECT_TRUE(canvas_.IsPointerOverUI(3));
    // The press began inside the button, which spans 100 to 200, and the release comes at 400, so
    // no click may follow.
    driver_.FingerMove(3, 400, 720 - 400);
    driver_.Step();
    driver_.FingerUp(3, 400, 720 - 400);
    driver_.Step();
    EXPECT_EQ(clicks, 0);
    // A lifted finger is over nothing, whatever was under it last.
    EXPECT_FALSE(canvas_.IsPointerOverUI(3));
}

TEST_F(CanvasTest, TestDriverPressesButtonsByPath) {
    Transform* root = MakeCanvas("UI")->transform();
    int clicks = 0;
    Button* b = MakeButton("Play", root, {0, 0}, {10, 10}, &clicks);
    EXPECT_TRUE(driver_.PressButton("UI/Play"));
    b->interactable = false;
    // The refusal must be returned to the caller and must not run the listeners, so the count
    // stays at the one earlier click.
    EXPECT_FALSE(driver_.PressButton("UI/Play"));
    EXPECT_EQ(clicks, 1);
}

// Sums the area and centroid of what a graphic emits, as on a dense screen (curves cut fine).
class AreaSink : public UiMeshSink {
  public:
    double area = 0;
    glm::dvec2 weighted{0.0};
    int polygons = 0;
    float PixelsPerUnit() const override { return 8.f; }
    void AddPolygon(const UiPolyVertex* v, int n, const glm::vec4&) override {
        ++polygons;
        // Cuts the polygon into a fan from its first corner and adds each triangle's area, using
        // half the cross product. The absolute value makes the winding irrelevant, but it also
        // means that overlapping pieces count twice. Fewer than three points add nothing.
        for (int i = 1; i + 1 < n; ++i) {
            const glm::dvec2 a(v[0].position), b(v[i].position), c(v[i + 1].position);
            const double t = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            area += t;
            // Weights each triangle's centre by its area, so the final division gives the centroid
            // of the whole shape.
            weighted += t * (a + b + c) / 3.0;
        }
    }
    // An empty shape reports the origin, which avoids dividing zero by zero.
    glm::dvec2 centroid() const { return area > 0 ? weighted / area : glm::dvec2(0.0); }
};

TEST(ImageFill, FillAmountCoversTheRightShareOfTheShape) {
    // With the square centred on the origin and an area of 10000, a fill of 0.3 should give 3000,
    // and the sign of the centroid tells which side was filled.
    const UiRect r{-50, -50, 100, 100};  // centred on the pivot
    using M = Image::FillMethod;
    struct Case {
        const char* what;
        Sprite sprite;
        M method;
        int origin;
        float fill;
        double area;
        glm::dvec2 centroidSign;  // expected signs of the centroid (0: near zero)
    };
    const double circle = 3.14159265 * 50 * 50;
    // The meaning of origin depends on the method. For horizontal and vertical fills, 0 is left or
    // bottom and 1 is right or top; for radial fills, 0 is bottom, 1 right and 2 top, going
    // clockwise. Three quarters from the top leave out the upper left, so the centroid moves to
    // the lower right, about (8.3, -8.3).
    const Case cases[] = {
        {"horizontal from left", {}, M::Horizontal, 0, 0.3f, 3000, {-1, 0}},
        {"horizontal from right", {}, M::Horizontal, 1, 0.3f, 3000, {1, 0}},
        {"vertical from bottom", {}, M::Vertical, 0, 0.25f, 2500, {0, -1}},
        {"vertical from top", {}, M::Vertical, 1, 0.25f, 2500, {0, 1}},
        {"radial quarter from top, clockwise", {}, M::Radial360, 2, 0.25f, 2500, {1, 1}},
        {"radial half from bottom", {}, M::Radial360, 0, 0.5f, 5000, {-1, 0}},
        {"radial three quarters", {}, M::Radial360, 2, 0.75f, 7500, {1, -1}},
        {"radial full", {}, M::Radial360, 0, 1.f, 10000, {0, 0}},
        {"radial empty", {}, M::Radial360, 0, 0.f, 0, {0, 0}},
        {"radial half of a circle", Sprite::Circle(), M::Radial360, 1, 0.5f, circle / 2, {0, -1}},
    };
    for (const Case& c : cases) {
        Image img;
        img.sprite = c.sprite;
        img.type = Image::Type::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.SetFillAmount(c.fill);
        AreaSink sink;
        img.Populate(r, sink);
        // The share of 1 % covers curves cut into straight chords, which lie inside the true
        // circle. The extra 1 gives the empty case a tolerance above zero.
        EXPECT_NEAR(sink.area, c.area, c.area * 0.01 + 1) << c.what;
        const glm::dvec2 cen = sink.centroid();
        for (int axis = 0; axis < 2; ++axis) {
            if (c.centroidSign[axis] == 0) {
                EXPECT_NEAR(cen[axis], 0, 1.0) << c.what;
            } else {
                // The product is positive only on the expected side. Filled by 0.3 from the left,
                // the centroid is at x = -35, and -35 × -1 = 35 passes.
                EXPECT_GT(cen[axis] * c.centroidSign[axis], 1.0) << c.what << " axis " << axis;
            }
        }
    }
}

TEST(ImageFill, FillAmountIsClampedAndSimpleImagesIgnoreIt) {
    Image img;
    img.SetFillAmount(1.7f);
    EXPECT_EQ(img.fillAmount(), 1.f);
    img.SetFillAmount(-2.f);
    EXPECT_EQ(img.fillAmount(), 0.f);
    AreaSink simple;
    // The amount is still 0 from the clamp above, so an image that obeyed it would emit no area at
    // all.
    img.Populate({0, 0, 10, 10}, simple);  // Simple type draws the whole shape
    EXPECT_NEAR(simple.area, 100, 0.01);
}

// Curves are cut by their size on screen: no chord strays more than 0.75 px from the circle,
// and small circles take fewer triangles than large ones.
class ChordSink : public UiMeshSink {
  public:
    float scale = 1.f;
    double worstSag = 0;  // in units
    int chords = 0;
    float PixelsPerUnit() const override { return scale; }
    void AddPolygon(const UiPolyVertex* v, int n, const glm::vec4&) override {
        // Wedges: the centre (the origin here) and then points on the rim.
        for (int i = 1; i + 1 < n; ++i) {
            // The middle of a chord is where it lies farthest inside the circle, so the radius
            // less this point's distance from the centre is the largest error of that chord.
            const glm::dvec2 mid =
                (glm::dvec2(v[i].position) + glm::dvec2(v[i + 1].position)) / 2.0;
            worstSag = std::max(worstSag, radius - glm::length(mid));
            ++chords;
        }
    }
    // Must be set to the circle's radius before the image is populated; left at 0, each sag would
    // come out negative and the worst would stay 0.
    double radius = 0;
};

TEST(ImageShapes, CirclesAreCutFinerTheLargerTheyShow) {
    struct Case {
        float radiusUnits, scale;
    };
    // The cases at scale 1 go up in radius, which the comparison with the previous count relies
    // on. The one at scale 3 is left out of that comparison.
    const Case cases[] = {{4, 1}, {20, 1}, {60, 1}, {150, 1}, {20, 3}, {400, 1}};
    int previous = 0;
    for (const Case& c : cases) {
        Image img;
        img.sprite = Sprite::Circle();
        ChordSink sink;
        sink.scale = c.scale;
        sink.radius = c.radiusUnits;
        // The rectangle is centred on the origin because the sink measures distances from there.
        img.Populate({-c.radiusUnits, -c.radiusUnits, 2 * c.radiusUnits, 2 * c.radiusUnits}, sink);
        const double pixels = c.radiusUnits * c.scale;
        SCOPED_TRACE(testing::Message() << "radius " << pixels << " px");
        EXPECT_GE(sink.chords, 8);
        EXPECT_LE(sink.chords, 48);
        // At the cap of 48 chords the limit is given up. A radius of 400 px would need 52 chords
        // for 0.75 px, and with 48 its sag is about 0.86 px.
        if (sink.chords < 48) {
            EXPECT_LE(sink.worstSag * c.scale, 0.75 + 1e-3);
        }
        if (c.scale == 1) {
            EXPECT_GE(sink.chords, previous);  // never coarser for a larger circle
            previous = sink.chords;
        }
    }
    // The same circle of 10 units shown at 10 px and at 100 px. Keeping within 0.75 px takes at
    // least 9 chords for the first and 26 for the second, so the count must follow the scale and
    // not the units alone.
    ChordSink small, large;
    small.radius = 10;
    large.radius = 10;
    large.scale = 10;
    Image img;
    img.sprite = Sprite::Circle();
    img.Populate({-10, -10, 20, 20}, small);
    img.Populate({-10, -10, 20, 20}, large);
    EXPECT_LT(small.chords, large.chords / 2);
}

TEST(ImageShapes, RoundedCornersAndUnknownIcons) {
    Image rounded;
    rounded.sprite = Sprite::RoundedRect(10.f);
    AreaSink s;
    rounded.Populate({0, 0, 100, 40}, s);
    // The four corner squares hold 400 units and the quarter circles in them fill about 314, so
    // rounding removes some 86 of the 4000.
    EXPECT_NEAR(s.area, 4000 - (400 - 3.14159 * 100), 5);
    Image huge;
    huge.sprite = Sprite::RoundedRect(1000.f);  // clamped to a pill
    AreaSink p;
    huge.Populate({0, 0, 100, 40}, p);
    // The radius is limited to half the shorter side, 20, which leaves a 60 × 40 middle and two
    // half circles: 2400 + 1257 = 3657.
    EXPECT_NEAR(p.area, 60 * 40 + 3.14159 * 400, 10);
    for (const char* name : IconNames()) {
        Image icon;
        icon.sprite = Sprite::Icon(name);
        AreaSink i;
        icon.Populate({0, 0, 64, 64}, i);
        EXPECT_GT(i.area, 64 * 64 * 0.05) << name;
        // The upper limit exceeds the icon's full square because the sink counts overlapping
        // polygons more than once.
        EXPECT_LE(i.area, 64 * 64 * 1.6) << name;
    }
}

TEST_F(CanvasTest, ScrollViewClipsItsContentAndScrollsWithinBounds) {
    Transform* root = MakeCanvas("UI")->transform();
    RectTransform* view = Node("Scroll", root, {100, 100}, {400, 300});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    GameObject* contentGo = GameObject::Create("Content", view->transform());
    auto* content = contentGo->AddComponent<RectTransform>();
    // Anchored along the viewport's top edge with the pivot at its own top, the content takes the
    // viewport's width, and its anchored y is the distance scrolled.
    content->anchorMin = {0.f, 1.f};
    content->anchorMax = {1.f, 1.f};
    content->pivot = {0.5f, 1.f};
    content->sizeDelta = {0.f, 0.f};
    auto* list = contentGo->AddComponent<VerticalLayoutGroup>();
    list->childControlWidth = true;
    list->childForceExpandWidth = true;
    contentGo->AddComponent<ContentSizeFitter>();
    scroll->content = content;
    scroll->inertia = false;  // exact distances below
    // Sized once and never grown, because each button keeps a pointer to its element and a
    // reallocation would leave those pointers dangling.
    std::vector<int> clicks(30, 0);
    for (int i = 0; i < 30; ++i) {
        std::string name = "Level" + std::to_string(i + 1);
        MakeButton(name.c_str(), contentGo->transform(), {0, 0}, {400, 100}, &clicks[size_t(i)]);
    }
    driver_.Step();
    // The fitter gives the content the height of its rows, 30 × 100, and a normalized position of
    // 1 is the top of the list.
    EXPECT_NEAR(content->size().y, 3000.f, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);

    // The fourth row lies below the viewport: its pixels are clipped and it takes no pointer.
    Tap({300, 350});  // top row, inside the viewport
    EXPECT_EQ(clicks[0], 1);
    // The viewport spans y from 100 to 400 and holds the first three rows, which puts Level4 at 0
    // to 100.
    Tap({300, 50});  // below the viewport, where Level4 would be without the mask
    EXPECT_EQ(clicks[3], 0);
    for (const auto& n : canvas_.nodes()) {
        if (n.rect->name() != "Level4") continue;
        glm::vec3 k[4];
        n.rect->GetWorldCorners(k);
        // The height of the overlap between the row and its clip rectangle, zero or negative when
        // they do not meet. Here it is min(100, 400) - max(0, 100) = 0.
        EXPECT_LE(std::min(k[2].y, n.clip.y + n.clip.height) - std::max(k[0].y, n.clip.y), 0.f);
    }

    // A drag scrolls and does not click.
    driver_.FingerDown(2, 300, 720 - 150);
    driver_.Step();
    // The content moves with the finger, so the release happens over the same row as the press. It
    // is the drag itself that has to cancel the click.
    driver_.FingerMove(2, 300, 720 - 400);  // up by 250 px
    driver_.Step();
    driver_.FingerUp(2, 300, 720 - 400);
    driver_.Step();
    EXPECT_NEAR(content->anchoredPosition().y, 250.f, 0.5f);
    for (int c : clicks) EXPECT_LE(c, 1);
    // Scrolled by 250, Level3 spans 350 to 450 and shows its lower half. The drag began on this
    // same row, so a count of exactly 1 also proves that the drag did not click.
    Tap({300, 390});  // now the third row is at the top of the viewport
    EXPECT_EQ(clicks[2], 1);

    // The content cannot leave the viewport.
    scroll->SetVerticalNormalizedPosition(0.f);
    driver_.Step();
    EXPECT_NEAR(content->anchoredPosition().y, 2700.f, 0.5f);
    driver_.FingerDown(2, 300, 720 - 150);
    // Pulls up another 550 px at the very end, all of which must be held back.
    driver_.FingerMove(2, 300, 720 - 700);
    driver_.FingerUp(2, 300, 720 - 700);
    driver_.Step();
    EXPECT_NEAR(content->anchoredPosition().y, 2700.f, 0.5f);
    Tap({300, 150});  // the last row shows at the bottom of the viewport
    EXPECT_EQ(clicks[29], 1);
}

// The campaign list: 30 tiles in a 7-column grid whose content grows to fit, inside a masked
// scroll view; a flick glides on and stops inside the bounds.
TEST_F(CanvasTest, CampaignGridFitsItsContentAndAFlickStopsInBounds) {
    Transform* root = MakeCanvas("UI")->transform();
    RectTransform* view = Node("Scroll", root, {0, 0}, {1240, 500});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", view->transform())->AddComponent<RectTransform>();
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.f};
    content->sizeDelta = {1240, 100};
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {150, 150};
    grid->spacing = {30, 30};
    grid->padding = {35, 35, 35, 35};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 7;
    grid->childAlignment = TextAnchor::UpperCenter;
    content->gameObject()->AddComponent<ContentSizeFitter>();
    scroll->content = content;
    std::vector<int> clicks(30, 0);
    // The 1 × 1 size given here does not matter, as the grid sets each tile to its cell size.
    for (int i = 0; i < 30; ++i)
        MakeButton(("Level" + std::to_string(i + 1)).c_str(), content->transform(), {0, 0}, {1, 1},
                   &clicks[size_t(i)]);
    driver_.Step();
    // 30 tiles in 7 columns take 5 rows: 70 of padding, 750 of tiles and 120 of gaps make 940.
    EXPECT_NEAR(content->size().y, 70 + 5 * 150 + 4 * 30, 0.01f);
    glm::vec3 k[4];
    driver_.Find("UI/Scroll/Content/Level1")->GetComponent<RectTransform>()->GetWorldCorners(k);
    // Seven columns and their gaps are 1230 wide, which leaves 5 on either side. With the padding
    // that is more than the content's 1240, and the columns must stay centred all the same.
    EXPECT_NEAR(k[0].x, (1240 - (7 * 150 + 6 * 30)) / 2.f, 0.01f);  // centred columns

    driver_.FingerDown(4, 600, 720 - 100);
    driver_.Step();
    // 200 px within a single frame, fast enough for the content to keep moving after the release.
    driver_.FingerMove(4, 600, 720 - 300);
    driver_.Step();
    driver_.FingerUp(4, 600, 720 - 300);
    driver_.Step();
    const float released = content->anchoredPosition().y;
    driver_.StepSeconds(3.f);
    // The content is 940 high and the view 500, so 440 is the farthest that the glide may go.
    const float hidden = content->size().y - 500;
    EXPECT_GT(content->anchoredPosition().y, released);  // it glided on
    EXPECT_LE(content->anchoredPosition().y, hidden + 0.01f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.f));  // and came to rest
    scroll->SetVerticalNormalizedPosition(0.f);
    Tap({1000, 100});
    EXPECT_EQ(clicks[29], 0);  // row 5 has only Level29 and Level30 at the left
    // One column step of 180 from the left edge and half a tile of 75 give x = 260, the middle of
    // the second column. The row spans 35 to 185 at the end of the list, so y = 100 is inside it.
    // The corners were read before scrolling, but only their x is used.
    Tap({k[0].x + 180 + 75, 100});
    EXPECT_EQ(clicks[29], 1);
}

TEST_F(CanvasTest, GridAndRowLayoutsPlaceChildren) {
    Transform* root = MakeCanvas("UI")->transform();
    RectTransform* gridRt = Node("Grid", root, {0, 0}, {600, 400});
    auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    // The order is left, right, top, bottom: the expected positions below include 20 from the left
    // and 10 from the top.
    grid->padding = {20, 0, 10, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 12; ++i) cells.push_back(Node("Cell", gridRt->transform(), {0, 0}, {1, 1}));
    // Lays the grid out at once, without waiting for the next frame.
    ForceRebuildLayoutImmediate(gridRt);
    // Cell 7 is in column 2, row 1 from the top-left; its lower-left corner in the grid's space:
    glm::vec3 corners[4];
    driver_.Step();
    cells[7]->GetWorldCorners(corners);
    // Column 2 starts at 20 + 2 × (100 + 10) = 240. Row 1 has its lower edge at 400 - 10 - (50 +
    // 5) - 50 = 285.
    EXPECT_NEAR(corners[0].x, 20 + 2 * 110, 0.01);
    EXPECT_NEAR(corners[0].y, 400 - 10 - 55 - 50, 0.01);
    EXPECT_EQ(grid->GridSize(), glm::ivec2(5, 3));
    // Twelve cells in five columns need three rows, so the height is 10 + 150 + 10 = 170,
    // independent of the 400 that the rectangle really has.
    EXPECT_NEAR(grid->PreferredSize().y, 10 + 3 * 50 + 2 * 5, 0.01);

    RectTransform* rowRt = Node("Row", root, {0, 500}, {400, 100});
    auto* row = rowRt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childControlWidth = row->childForceExpandWidth = true;
    row->childControlHeight = row->childForceExpandHeight = true;
    RectTransform* a = Node("A", rowRt->transform(), {0, 0}, {50, 10});
    RectTransform* b = Node("B", rowRt->transform(), {0, 0}, {150, 10});
    row->SetLayout();
    EXPECT_NEAR(a->size().x + b->size().x + 20, 400, 0.01);
    // The widths of 50 and 150 and the gap of 20 leave 180 of the 400. Each child gets 90, making
    // 140 and 240, so the original difference of 100 stays.
    EXPECT_NEAR(b->size().x - a->size().x, 100, 0.01);  // spare space shared evenly
    EXPECT_NEAR(a->size().y, 100, 0.01);
}

TEST_F(CanvasTest, AnchorsScaleWithTheScreenAndMovedTransformsAreReadBack) {
    Canvas* c = MakeCanvas("UI");
    c->referenceResolution = {1920.f, 1080.f};
    GameObject* go = GameObject::Create("Bar", c->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = {0.f, 0.f};
    rt->anchorMax = {1.f, 0.f};
    rt->pivot = {0.5f, 0.f};
    // Stretched between the anchors, the width is the parent's plus this x: 1920 - 40 = 1880
    // units, or 20 off each side.
    rt->sizeDelta = {-40.f, 60.f};
    rt->SetAnchoredPosition({0.f, 30.f});
    driver_.Step();
    // 1280 / 1920 and 720 / 1080 are both 2/3, so the 20 units at the sides become 13.3 px and the
    // 30 units below become 20 px.
    EXPECT_NEAR(c->scaleFactor(), 2.f / 3.f, 1e-4f);
    glm::vec3 k[4];
    rt->GetWorldCorners(k);
    EXPECT_NEAR(k[0].x, 20.f * 2 / 3, 0.01);
    EXPECT_NEAR(k[2].x, 1280 - 20.f * 2 / 3, 0.01);
    EXPECT_NEAR(k[0].y, 20.f, 0.01);

    // World positions of UI elements are screen pixels (the pivot of the bar here).
    const glm::vec3 world = go->transform()->position();
    EXPECT_NEAR(world.x, 640.f, 0.01f);
    EXPECT_NEAR(world.y, 20.f, 0.01f);
    // Writes the transform directly, and the next frame must take this as the new place instead of
    // putting the old anchored position back.
    go->transform()->SetPosition({300.f, 200.f, 0.f});  // e.g. following a finger
    driver_.Step();
    rt->GetWorldCorners(k);
    EXPECT_NEAR((k[0].x + k[2].x) * 0.5f, 300.f, 0.01f);
    EXPECT_NEAR(k[0].y, 200.f, 0.01f);
    // Back to the starting point, so that the next check can count from an anchored y of 30 again.
    go->transform()->SetPosition({640.f, 20.f, 0.f});
    driver_.Step();

    // A tween of the Transform's position moves the element as well.
    go->transform()->SetLocalPosition(go->transform()->localPosition() + glm::vec3(0, 90, 0));
    driver_.Step();
    // Local positions are in canvas units, unlike world ones: 30 + 90 = 120 units, shown at 120 ×
    // 2/3 = 80 px.
    EXPECT_NEAR(rt->anchoredPosition().y, 120.f, 1e-3f);
    rt->GetWorldCorners(k);
    EXPECT_NEAR(k[0].y, 80.f, 0.01);
}

TEST(TextLayout, MeasuresWrapsAndAlignsWithoutGl) {
    Text t;
    t.fontSize = 40.f;
    t.text = "WWWW";
    const float wide = t.preferredWidth();
    t.text = "iiii";
    // Four wide letters against four narrow ones show that widths come from the glyphs and not
    // from the number of characters.
    EXPECT_GT(wide, t.preferredWidth() * 2);

    const Font* f = Font::Get();
    ASSERT_NE(f, nullptr);
    std::vector<GlyphQuad> glyphs;
    TextLayoutOptions o;
    o.size = 40.f;
    o.alignment = TextAnchor::MiddleCenter;
    const glm::vec2 block = f->Layout("one two three four", {0, 0}, {150, 400}, o, glyphs);
    // A line at this size is 40 high, as the unwrapped layout below confirms, so 80 means at least
    // two lines.
    EXPECT_GE(block.y, 80.f);  // wrapped onto at least two lines
    float lo = 1e9f, hi = -1e9f;
    for (const GlyphQuad& g : glyphs) {
        lo = std::min(lo, g.min.x);
        hi = std::max(hi, g.max.x);
        // Wrapping has to keep each glyph within the 150 of the box, with half a unit to spare.
        EXPECT_LE(g.max.x, 150.5f);
    }
    EXPECT_NEAR((lo + hi) * 0.5f, 75.f, 25.f);
    o.wrap = false;
    EXPECT_NEAR(f->Layout("one two three four", {0, 0}, {150, 400}, o, glyphs).y, 40.f, 0.01f);
}

TEST(TextLayout, MalformedUtf8NeverReadsPastTheEnd) {
    // The first three end inside a multi-byte sequence, the fourth holds bytes that never occur in
    // UTF-8, and the last is well formed.
    const std::string cases[] = {"\xE2\x82", "\xF0", "a\xC3", "\xFF\xFE", "ok\xE2\x82\xAC"};
    for (const std::string& s : cases) {
        size_t i = 0;
        int n = 0;
        // The limit of 16 ends the loop if the decoder ever fails to advance, so a stuck index
        // shows up as a failed comparison and not as a hang.
        while (i < s.size() && n < 16) {
            DecodeUtf8(s, i);
            ++n;
        }
        EXPECT_EQ(i, s.size());
    }
    // Starts behind the two ASCII letters. The bytes E2 82 AC carry the bits 2, 02 and 2C, which
    // join to 0x20AC, the euro sign.
    size_t i = 2;
    EXPECT_EQ(DecodeUtf8("ok\xE2\x82\xAC", i), 0x20ACu);
}

}  // namespace
