/*
 * Exercises the UI layer inside a real World: rectangle layout, touch routing, lookup by name and
 * the overlay draw list. The fixture installs the input and UI systems and one canvas, and the
 * tests hang panels under it. Touches are queued on the input system and take effect when the
 * world steps, while drawing is checked by letting the UI system fill a RenderFrame and reading
 * its Overlay entries in order. Screen size is static state, so the expected pixel values depend
 * on the 720x1280 set before each test.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderContributor.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A scene contributor with an overlay mark of its own.
class OverlayMark : public RenderContributor {
public:
    // Opaque red at 10x10 cannot be mistaken for the 50x40 panel that shares the overlay in the
    // draw-order test.
    void Contribute(RenderFrame& frame) override {
        frame.DrawQuad({0, 0}, {10, 10}, glm::vec4(1, 0, 0, 1));
    }
};

class UITest : public ::testing::Test {
protected:
    // The screen size is reset here because it is static and one test changes it. Both systems are
    // installed before the canvas is created, and the world owns that canvas, so the raw pointers
    // are valid only as long as the world.
    void SetUp() override {
        Input::SetScreenSize({720, 1280});
        InputSystem::Install(world);
        UISystem::Install(world);
        canvasObj = world.CreateObject("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
    }
    // A panel of the given size centred at a canvas point (top-left origin).
    Object* Panel(const std::string& name, Object* parent, glm::vec2 center, glm::vec2 size) {
        // Both anchors sit at the parent's top-left corner, so anchoredPosition reads as a plain
        // offset from there and sizeDelta is the full size.
        Object* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        o->AddComponent<UIImage>();
        return o;
    }
    // Down and Up go into separate frames, so the press is processed before the release arrives.
    // Both use pointer id 1, which ties them to the same touch.
    void Tap(glm::vec2 p) {
        auto* input = InputSystem::Current();
        input->Queue({InputSystem::QueuedEvent::Down, 1, p, {}});
        world.Step(1.0 / 60);
        input->Queue({InputSystem::QueuedEvent::Up, 1, p, {}});
        world.Step(1.0 / 60);
    }
    World world;
    Object* canvasObj;
    Canvas* canvas;
};

}  // namespace

TEST_F(UITest, AnchorsPivotAndScalerPlaceRectangles) {
    // With the pivot in the middle, the left edge is 100 - 50/2 = 75 and the top edge is 200 -
    // 40/2 = 180.
    Object* p = Panel("P", canvasObj, {100, 200}, {50, 40});
    UIRect r = p->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(r.min.x, 75);
    EXPECT_FLOAT_EQ(r.min.y, 180);
    Input::SetScreenSize({1440, 2560});  // twice the reference: everything doubles
    r = p->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(r.min.x, 150);
    EXPECT_FLOAT_EQ(r.size.y, 80);
    Input::SetScreenSize({720, 1280});
    auto* rt = p->GetComponent<RectTransform>();
    // With anchors on opposite corners the size is the parent's plus sizeDelta: 720 - 20 = 700
    // wide, which leaves a margin of 10 on either side.
    rt->anchorMin = glm::vec2(0.0f);
    rt->anchorMax = glm::vec2(1.0f);
    rt->sizeDelta = glm::vec2(-20.0f);
    rt->anchoredPosition = glm::vec2(0.0f);
    r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.min.x, 10);
    EXPECT_FLOAT_EQ(r.size.x, 700);
    // Scaling works about the pivot, so the width halves from 700 to 350 while the centre stays at
    // 360.
    p->transform().SetLocalScale(glm::vec3(0.5f));
    r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.size.x, 350);
    EXPECT_FLOAT_EQ(r.center().x, 360);
}

TEST_F(UITest, TheTopmostBlockingGraphicTakesTheTouch) {
    // Both panels share a centre, and Front is the later sibling, so it lies on top at the tapped
    // point.
    Object* back = Panel("Back", canvasObj, {360, 640}, {400, 400});
    Object* front = Panel("Front", canvasObj, {360, 640}, {100, 100});
    auto* b1 = back->AddComponent<UIButton>();
    auto* b2 = front->AddComponent<UIButton>();
    int backClicks = 0, frontClicks = 0;
    b1->onClick.Add(this, [&] { ++backClicks; });
    b2->onClick.Add(this, [&] { ++frontClicks; });
    Tap({360, 640});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // Front stays visible but no longer takes touches, so the same tap falls through to Back.
    front->GetComponent<UIImage>()->raycastTarget = false;
    Tap({360, 640});
    EXPECT_EQ(backClicks, 1);
    // The group switches off touch blocking for Back. With Front already out of the way, nothing
    // is left under the point, so the click count stays at 1 and IsOverUI is false.
    auto* group = back->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap({360, 640});
    EXPECT_EQ(backClicks, 1);
    EXPECT_FALSE(UISystem::Current()->IsOverUI({360, 640}));
}

TEST_F(UITest, APointerStaysCapturedAndClicksOnlyWhereItWentDown) {
    Object* a = Panel("A", canvasObj, {200, 200}, {100, 100});
    auto* button = a->AddComponent<UIButton>();
    int clicks = 0, ups = 0;
    button->onClick.Add(this, [&] { ++clicks; });
    button->onUp.Add(this, [&] { ++ups; });
    auto* input = InputSystem::Current();
    // The panel spans 150 to 250 on both axes, so this press lands inside it.
    input->Queue({InputSystem::QueuedEvent::Down, 1, {200, 200}, {}});
    world.Step(1.0 / 60);
    EXPECT_TRUE(button->pressed());
    EXPECT_TRUE(UISystem::Current()->IsCaptured(1));
    // The pointer leaves the panel while held. Capture still sends the release to the button, so
    // onUp fires, but a click needs the release to be over the button too.
    input->Queue({InputSystem::QueuedEvent::Move, 1, {600, 900}, {}});
    world.Step(1.0 / 60);
    input->Queue({InputSystem::QueuedEvent::Up, 1, {600, 900}, {}});
    world.Step(1.0 / 60);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(UISystem::Current()->IsCaptured(1));
}

TEST_F(UITest, ScriptedTapFindsAButtonByName) {
    Object* a = Panel("AcceptButton", canvasObj, {360, 1000}, {300, 120});
    auto* button = a->AddComponent<UIButton>();
    int clicks = 0;
    button->onClick.Add(this, [&] { ++clicks; });
    std::vector<ScriptedInput::Event> events;
    std::string error;
    ASSERT_TRUE(
        ScriptedInput::Parse(R"({"events": [{"t": 0.1, "tap": "AcceptButton"}]})", events, error));
    // The script knows the target only by name. The callback turns that name into a canvas point
    // through the UI system, so the test never gives coordinates for the tap.
    InputSystem::Current()->AddSource(std::make_shared<ScriptedInput>(
        events, [](const std::string& n) { return UISystem::Current()->Locate(n); }));
    // Ten frames cover about 0.167 s, which passes the scripted time of 0.1 s and leaves room for
    // the press and release to be handled.
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, DrawingFollowsHierarchyGroupsAndFill) {
    Object* a = Panel("A", canvasObj, {100, 100}, {100, 20});
    auto* img = a->GetComponent<UIImage>();
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.25f;
    // The label is a child of the panel, so it must come after the panel's quad in the overlay:
    // entry 0 is the quad and entry 1 the text.
    Object* label = world.CreateObject("L", &a->transform());
    label->AddComponent<RectTransform>()->Stretch();
    label->AddComponent<UILabel>()->text = "12K";
    // The group's alpha multiplies the image's own alpha, here 1, giving the 0.5 expected in the
    // quad.
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RenderFrame frame;
    UISystem::Current()->Draw(frame);
    ASSERT_EQ(frame.Overlay.size(), 2u);
    auto& quad = std::get<OverlayQuad>(frame.Overlay[0]);
    EXPECT_FLOAT_EQ(quad.FillAmount, 0.25f);
    EXPECT_FLOAT_EQ(quad.Color.w, 0.5f);
    auto& text = std::get<OverlayText>(frame.Overlay[1]);
    EXPECT_EQ(text.Text, "12K");
    // Deactivating the parent must also remove the child label. The frame is cleared first so that
    // only the second draw is counted.
    a->SetActive(false);
    frame.Clear();
    UISystem::Current()->Draw(frame);
    EXPECT_TRUE(frame.Overlay.empty());
}

TEST_F(UITest, TheOverlayIsDrawnOverWhatTheSceneContributorsAdd) {
    RenderSystem& renderer = RenderSystem::Install(world, std::make_unique<NullRenderDevice>());
    Panel("P", canvasObj, {100, 200}, {50, 40});
    // The mark registers last, yet its quad is expected first: the order in which contributors are
    // enabled must not put scene marks above the UI.
    world.CreateObject("Mark")->AddComponent<OverlayMark>();  // enabled after the UI system
    world.Step(1.0 / 60);
    const auto& overlay = renderer.lastFrame().Overlay;
    ASSERT_EQ(overlay.size(), 2u);
    EXPECT_EQ(std::get<OverlayQuad>(overlay[0]).Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(std::get<OverlayQuad>(overlay[1]).Size, glm::vec2(50, 40));
}

TEST_F(UITest, LocateFindsOnlyEnabledObjectsAndPrefersOneThatShows) {
    // Three objects share one name: Go with an image, Go with only a rectangle, and another Go
    // with an image. Switching them on and off shows which one wins.
    Object* hidden = Panel("Go", canvasObj, {100, 100}, {20, 20});
    Object* bare = world.CreateObject("Go", &canvasObj->transform());
    auto* rt = bare->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->anchoredPosition = {300, 300};
    Object* shown = Panel("Go", canvasObj, {500, 500}, {20, 20});
    hidden->SetActive(false);
    auto* ui = UISystem::Current();
    EXPECT_EQ(ui->Locate("Go"), std::optional<glm::vec2>(glm::vec2(500, 500)));
    // Only the object without a graphic is still enabled, so it serves as the fallback at 300,
    // 300. Once it is off too, the lookup gives nullopt.
    shown->SetActive(false);
    EXPECT_EQ(ui->Locate("Go"), std::optional<glm::vec2>(glm::vec2(300, 300)));
    bare->SetActive(false);
    EXPECT_EQ(ui->Locate("Go"), std::nullopt);
    hidden->SetActive(true);
    EXPECT_EQ(ui->Locate("Go"), std::optional<glm::vec2>(glm::vec2(100, 100)));
}

TEST_F(UITest, ACanvasEnabledAgainKeepsItsPlaceInTheDrawOrder) {
    Object* second = world.CreateObject("Second");
    second->AddComponent<Canvas>();
    Object* a = Panel("A", canvasObj, {100, 100}, {20, 20});
    Object* b = Panel("B", second, {100, 100}, {20, 20});
    a->GetComponent<UIImage>()->color = glm::vec4(1, 0, 0, 1);
    b->GetComponent<UIImage>()->color = glm::vec4(0, 0, 1, 1);
    // Toggling the first canvas must not move it behind the second. Red before blue in the overlay
    // proves that it kept its place.
    canvasObj->SetActive(false);
    canvasObj->SetActive(true);
    RenderFrame frame;
    UISystem::Current()->Draw(frame);
    ASSERT_EQ(frame.Overlay.size(), 2u);
    EXPECT_EQ(std::get<OverlayQuad>(frame.Overlay[0]).Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(std::get<OverlayQuad>(frame.Overlay[1]).Color, glm::vec4(0, 0, 1, 1));
    // Moved under the first canvas, the second is drawn once, inside it.
    second->transform().SetParent(&canvasObj->transform());
    RenderFrame nested;
    UISystem::Current()->Draw(nested);
    EXPECT_EQ(nested.Overlay.size(), 2u);
}

TEST_F(UITest, EveryGraphicIsDrawnWhereItsRectTransformResolves) {
    // The screen is 720x1280, so the ratios are 1.5 across and about 1.5006 down. A scaler that
    // mixed up the axes or rounded them would show in the comparison below.
    canvas->referenceResolution = {480.0f, 853.0f};
    Object* a = Panel("A", canvasObj, {200, 300}, {300, 200});
    // Uneven scale, stretched anchors and an off-centre pivot are combined so that errors in
    // passing a parent's rectangle down to its children cannot cancel out.
    a->transform().SetLocalScale({2.0f, 0.5f, 1.0f});
    Object* b = Panel("B", a, {40, 30}, {60, 50});
    auto* stretched = b->GetComponent<RectTransform>();
    stretched->anchorMin = {0.1f, 0.2f};
    stretched->anchorMax = {0.9f, 0.7f};
    stretched->pivot = {0.25f, 1.0f};
    // Under an object with no rectangle: placed against the canvas again.
    Object* plain = world.CreateObject("Plain", &b->transform());
    Object* c = Panel("C", plain, {500, 700}, {80, 40});
    Object* d = Panel("D", c, {10, 10}, {20, 20});
    RenderFrame frame;
    UISystem::Current()->Draw(frame);
    // Each child follows its parent in the overlay, so this list matches the quads index by index.
    // ScreenRect and the draw pass must agree to within 0.001 pixel.
    const std::vector<Object*> drawn{a, b, c, d};
    ASSERT_EQ(frame.Overlay.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        const UIRect want = drawn[i]->GetComponent<RectTransform>()->ScreenRect();
        const auto& quad = std::get<OverlayQuad>(frame.Overlay[i]);
        EXPECT_NEAR(quad.Position.x, want.min.x, 1e-3f) << drawn[i]->name();
        EXPECT_NEAR(quad.Position.y, want.min.y, 1e-3f) << drawn[i]->name();
        EXPECT_NEAR(quad.Size.x, want.size.x, 1e-3f) << drawn[i]->name();
        EXPECT_NEAR(quad.Size.y, want.size.y, 1e-3f) << drawn[i]->name();
    }
}
