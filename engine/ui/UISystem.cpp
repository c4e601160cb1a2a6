/*
 * Walks the World's canvases from bottom to top, for drawing and for touches alike, so that hits
 * follow the draw order. Walk takes the root canvases in turn, and Walker carries alpha, touch
 * blocking and placement down the object tree. Raycast keeps the last hit, and ProcessTouches
 * turns it into pointer events. _captured remembers, per finger, the press point and the object
 * pressed; later phases of a finger count only if its Began was captured.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRegistry.h"

#include <algorithm>

namespace engine {

namespace {
// One graphic as the walk reaches it: the rectangle is already in window pixels, and alpha is the
// product of the enabled groups from the root canvas down.
struct Visit {
    Graphic* graphic;
    UIRect rect;
    float pixelScale;
    float alpha;
    bool blocks;
};

// Every visible graphic, in draw order (later is on top). Each rectangle is
// placed once, from its parent's, as RectTransform::Resolve would place it.
template <class Fn>
class Walker {
public:
    explicit Walker(Fn& fn) : _fn(fn) {}

    struct Placement {
        bool ok = false;
        UIRect rect;
        UIMap map;
    };

    // `parent`: the parent's placement when the parent has a RectTransform;
    // `canvas`: the nearest Canvas above.
    void Enter(Object& obj, float alpha, bool blocks, const Placement* parent, Canvas* canvas) {
        // Returning before the children are visited hides the whole subtree.
        if (!obj.activeInHierarchy()) return;
        if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) {
            // Groups multiply, so 0.5 inside 0.5 draws at 0.25. Blocking can only be switched off
            // on the way down: a lower group cannot turn it back on.
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
        RectTransform* rt = obj.GetComponent<RectTransform>();
        Canvas* own = obj.GetComponent<Canvas>();
        Placement here;
        if (rt) {
            if (own) {
                here.ok = own->Root(here.rect, here.map);
            } else if (parent) {
                // A parent that could not be placed passes its failure on, because there is no
                // rectangle to place this one in.
                here.ok = parent->ok;
                if (here.ok) rt->PlaceIn(parent->rect, parent->map, here.rect, here.map);
            } else {
                // With no RectTransform on the direct parent, the nearest canvas's root is the
                // parent space, as in RectTransform::Resolve.
                Placement root;
                here.ok = canvas && canvas->Root(root.rect, root.map);
                if (here.ok) rt->PlaceIn(root.rect, root.map, here.rect, here.map);
            }
        }
        for (const auto& c : obj.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            // Only the graphic is skipped here; the children below are still visited, since one
            // with its own Canvas may have a placement.
            if (!g || !g->enabled() || !rt || !here.ok) continue;
            _fn(Visit{g, here.map.Apply(here.rect), here.map.scale.y, alpha,
                      blocks && g->raycastTarget});
        }
        // Children come after the object's own graphics and in list order, so they draw over their
        // parent and over earlier siblings.
        const auto& children = obj.transform().children();
        for (size_t i = 0; i < children.size(); ++i)
            Enter(*children[i], alpha, blocks, rt ? &here : nullptr, own ? own : canvas);
    }

private:
    Fn& _fn;
};

template <class Fn>
void Walk(World& world, Fn fn) {
    Walker<Fn> walker(fn);
    for (Canvas* c : UIRegistry::Of(world).rootCanvases())
        walker.Enter(c->object(), 1.0f, true, nullptr, nullptr);
}

// Finds the nearest enabled handler of one kind, from the object upwards. It may sit above the
// object HandlerObject chose: if a child has only a click handler and its parent a drag handler,
// the child is the target but the parent gets the drags.
template <class H>
H* FindHandler(Object* obj) {
    for (Object* o = obj; o;
         o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) return h;
        }
    }
    return nullptr;
}

// The object whose handlers get the pointer: the first, from the hit upwards,
// that has any pointer handler.
Object* HandlerObject(Object* hit) {
    for (Object* o = hit; o;
         o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (dynamic_cast<IPointerDownHandler*>(c.get()) ||
                dynamic_cast<IPointerUpHandler*>(c.get()) || dynamic_cast<IDragHandler*>(c.get()) ||
                dynamic_cast<IPointerClickHandler*>(c.get())) {
                return o;
            }
        }
    }
    return nullptr;
}
}  // namespace

UISystem& UISystem::Install(World& world) {
    return world.Own(std::unique_ptr<UISystem>(new UISystem(world)));
}

UISystem* UISystem::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->TryService<UISystem>() : nullptr;
}

UISystem::UISystem(World& world) : _world(world) {
    if (auto* input = world.TryService<InputSystem>())
        input->AddAfterPoll([this] { ProcessTouches(); });
    RenderRegistry::Of(world).Add(this, RenderRegistry::Stage::Overlay);
}

UISystem::~UISystem() {
    // Made before this, the registry is still there unless it was let go first.
    if (auto* registry = _world.TryService<RenderRegistry>()) registry->Remove(this);
}

void UISystem::Draw(RenderFrame& frame) const {
    Walk(_world, [&](const Visit& v) { v.graphic->Draw(frame, v.rect, v.pixelScale, v.alpha); });
}

Graphic* UISystem::Raycast(glm::vec2 point) const {
    Graphic* top = nullptr;
    Walk(_world, [&](const Visit& v) {
        // No early exit: a later match lies on top and replaces the earlier one.
        if (v.blocks && v.rect.Contains(point)) top = v.graphic;
    });
    return top;
}

std::optional<glm::vec2> UISystem::Locate(const std::string& name) const {
    // From the registry, not the scene: the bot and scripted runs ask often.
    RectTransform* rt = UIRegistry::Of(_world).FindNamed(name);
    if (!rt) return std::nullopt;
    return rt->ScreenCenter();
}

void UISystem::ProcessTouches() {
    for (const Touch& t : Input::touches()) {
        PointerEvent e{t.fingerId, t.position, t.position, t.deltaPosition};
        if (t.phase == TouchPhase::Began) {
            Graphic* hit = Raycast(t.position);
            Object* target = hit ? HandlerObject(&hit->object()) : nullptr;
            // A press that misses the UI is not captured, so the finger's later phases find no
            // entry and are left to the game, even if it slides over UI.
            if (!hit) continue;
            // A touch on any blocking UI is the UI's, even with no handler.
            _captured[t.fingerId] = {target ? target->ref() : Ref<Object>(), t.position,
                                     t.position};
            // The capture is stored before the handler runs, so IsCaptured is already true inside
            // OnPointerDown.
            if (target) {
                if (auto* h = FindHandler<IPointerDownHandler>(target)) h->OnPointerDown(e);
            }
            continue;
        }
        auto it = _captured.find(t.fingerId);
        if (it == _captured.end()) continue;
        Object* target = it->second.target.Get();
        // Later events report where the finger first went down, in place of the current position
        // set above.
        e.pressPosition = it->second.press;
        if (t.phase == TouchPhase::Moved && target) {
            if (auto* h = FindHandler<IDragHandler>(target)) h->OnDrag(e);
        }
        if (t.phase == TouchPhase::Ended) {
            // Erased before the handlers run, so the finger no longer counts as captured during
            // OnPointerUp and OnPointerClick.
            _captured.erase(it);
            if (!target) continue;
            if (auto* h = FindHandler<IPointerUpHandler>(target)) h->OnPointerUp(e);
            // Cast again after OnPointerUp, so the click test sees any change that handler made to
            // the UI.
            Graphic* now = Raycast(t.position);
            Object* over = now ? HandlerObject(&now->object()) : nullptr;
            // Handler objects are compared, not graphics: pressing a button's icon and releasing
            // on its background is still a click if both lead to the same object.
            if (over == target) {
                if (auto* h = FindHandler<IPointerClickHandler>(target)) h->OnPointerClick(e);
            }
        }
    }
}

}  // namespace engine
