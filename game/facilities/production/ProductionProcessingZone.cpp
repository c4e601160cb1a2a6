/*
 * Runs a belt as one coroutine that prepares items and one more per item that carries it. ItemLoop
 * starts in OnEnable, idles while _processingActive is false, and keeps the item it is preparing
 * in _handItem. Once the item is set down, it moves to _ridingItems and gets its own BeltRide. The
 * rides count themselves in _movingItems, the number Update reads to scroll the belt and switch
 * the lamps. SetUp has to run before ItemLoop reads _partsOk, and ReturnAllItems relies on the two
 * item lists to find whatever is out of the pool.
 */
#include "game/facilities/production/ProductionProcessingZone.h"

#include "game/core/FacilityNumber.h"

#include "game/facilities/ContentError.h"
#include "game/facilities/FacilityParticleEmitter.h"
#include "game/facilities/production/HatchController.h"
#include "game/facilities/production/RoboHandEvents.h"
#include "game/ui/world/UIProcessingBar.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/Templates.h"
#include "engine/render/MaterialJson.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

namespace {
const int32_t kStartWork = engine::Animator::StringToHash("StartWork");
const int32_t kMainTexMove = engine::Material::PropertyId("_MainTexMove");
constexpr float kBeltScroll = 1.2f;  // the texture runs a little ahead of the items
// World distance at which a belt leg counts as finished. BeltRide also relies on it to stop before
// dividing by a distance of zero.
constexpr float kArrived = 0.01f;
}  // namespace

void ProductionProcessingZone::DescribeFields(engine::FieldSet& f) {
    FacilityProcessingZone::DescribeFields(f);
    f.Field("ProcessingZone", &ProductionProcessingZone::_processingZone)
        .Field("LeftLamp", &ProductionProcessingZone::_leftLamp)
        .Field("RightLamp", &ProductionProcessingZone::_rightLamp)
        .Field("LeftLampVfx", &ProductionProcessingZone::_leftLampVfx)
        .Field("RightLampVfx", &ProductionProcessingZone::_rightLampVfx)
        .Field("Hatch", &ProductionProcessingZone::_hatchController)
        .Field("RoboHand", &ProductionProcessingZone::_roboHandController)
        .Field("RoboHandHolder", &ProductionProcessingZone::_roboHandHolder)
        .Field("ConveyorRenderer", &ProductionProcessingZone::_conveyorRenderer)
        .Field("ConveyorMaterial", &ProductionProcessingZone::_conveyorMaterial)
        .Field("ConveyorItem", &ProductionProcessingZone::_conveyorItem)
        .Custom("ConveyorPath", ReadConveyorPath)
        .Field("ConveyorSpeed", &ProductionProcessingZone::_conveyorSpeed)
        .Field("ManagerWakeUpTrigger", &ProductionProcessingZone::_managerWakeUpTrigger)
        .Field("ManagerTemplate", &ProductionProcessingZone::_managerTemplate)
        .Field("ManagerSpot", &ProductionProcessingZone::_mnagerSpot);
}

// The point count is checked while loading, but not whether each point resolves; BeltRide and
// ItemLoop test the single points when they use them.
void ProductionProcessingZone::ReadConveyorPath(engine::Component& c, const nlohmann::json& j,
                                                engine::LoadContext& ctx) {
    // Read in place: the references are filled in once the whole file is read.
    auto& path = static_cast<ProductionProcessingZone&>(c)._conveyorPath;
    engine::ReadValue(j, path, ctx);
    if (path.size() < 2)
        throw engine::DataError("a belt path needs at least two points, this one has " +
                                std::to_string(path.size()));
}

std::optional<int> ProductionProcessingZone::ProductionLineNumber(eFacility facility) {
    return FacilityNumber(facility);
}

void ProductionProcessingZone::SetUp() {
    FacilityProcessingZone::SetUp();
    // Content faults end the run with the object's path, as a broken scene does.
    if (!ProductionLineNumber(_facilityType)) {
        ReportContentError(object(), "ProductionProcessingZone",
                           std::string("facility \"") + ToString(_facilityType) +
                               "\" does not end in \"_\" and a line number");
    }
    if (_conveyorPath.size() < 2) {
        ReportContentError(object(), "ProductionProcessingZone.ConveyorPath",
                           "a belt path needs at least two points, this one has " +
                               std::to_string(_conveyorPath.size()));
    }
    // ItemLoop reads this result and ends at once when it is false, so the rest of the zone still
    // works without riding items.
    _partsOk = _conveyorPath.size() >= 2 && _hatchController.Get() && _roboHandController.Get() &&
               _roboHandHolder.Get() && !_conveyorItem.empty();
    // A path that is too short has its own report above, so the warning covers just the other
    // parts.
    if (!_partsOk && _conveyorPath.size() >= 2)
        engine::Log::Warning(ObjectPathOf(object()),
                             ": production line without its hatch, hand or item: no items ride");

    if (engine::Animator* hand = _roboHandController.Get()) {
        if (RoboHandEvents* events = hand->object().GetComponent<RoboHandEvents>()) {
            // The reference is kept so that OnDestroy can unsubscribe from the same object, and
            // can tell when the hand went first.
            _robohandEvents = engine::Ref<RoboHandEvents>::From(events);
            events->OnPickUp.Add<&ProductionProcessingZone::OnHandPickUp>(this);
            events->OnRelease.Add<&ProductionProcessingZone::OnHandRelease>(this);
        }
    }
    GiveBeltItsMaterial();
}

// The handlers were registered with a plain this pointer, so they must be removed before the zone
// is gone, or a later clip event would call into a dead object.
void ProductionProcessingZone::OnDestroy() {
    if (RoboHandEvents* events = _robohandEvents.Get()) {
        events->OnPickUp.Remove<&ProductionProcessingZone::OnHandPickUp>(this);
        events->OnRelease.Remove<&ProductionProcessingZone::OnHandRelease>(this);
    }
    _robohandEvents.Reset();
    TakeBackBeltMaterial();
    FacilityProcessingZone::OnDestroy();
}

// The material from the file wins over the one the renderer already has. Without a renderer no
// copy is made, which is why Update tests the copy before writing to it.
void ProductionProcessingZone::GiveBeltItsMaterial() {
    engine::MeshRenderer* belt = _conveyorRenderer.Get();
    if (!belt) return;
    // Each line scrolls its own copy, so two lines with one material move apart.
    const engine::Material& source = _conveyorMaterial ? *_conveyorMaterial : *belt->material();
    _activeConveyorMaterial = std::make_shared<engine::Material>(source);
    belt->SetMaterial(_activeConveyorMaterial);
}

void ProductionProcessingZone::TakeBackBeltMaterial() {
    if (engine::MeshRenderer* belt = _conveyorRenderer.Get()) belt->SetMaterial(nullptr);
    _activeConveyorMaterial.reset();
}

// The bar is looked up on each call, so the base's origin serves for as long as there is no bar.
engine::Transform& ProductionProcessingZone::ProcessingOrigin() {
    if (UIProcessingBar* bar = Bar()) return bar->transform();
    return FacilityProcessingZone::ProcessingOrigin();
}

// Nothing is started here: ItemLoop polls the flag each frame and picks up the change by itself.
void ProductionProcessingZone::OnProcessingStarted() {
    FacilityProcessingZone::OnProcessingStarted();
    _processingActive = true;
}

// Clearing the flag only keeps ItemLoop from taking another item. One already in the hand is still
// set down, and those on the belt ride to the end.
void ProductionProcessingZone::OnProcessingEnded() {
    FacilityProcessingZone::OnProcessingEnded();
    _processingActive = false;
}

// Every enable starts a fresh loop, which begins again with its two-frame wait and its check of
// the parts.
void ProductionProcessingZone::OnEnable() {
    FacilityProcessingZone::OnEnable();
    _productionRoutine = StartRoutine(ItemLoop(this));
}

void ProductionProcessingZone::OnDisable() {
    // The zone's routines (tick, loop, rides) have stopped with it.
    _processingActive = false;
    // Stopped rides no longer reach their own decrement of _movingItems, so the count is zeroed in
    // here along with the lists.
    ReturnAllItems();
    SetLamps(false);
    FacilityProcessingZone::OnDisable();
}

// _movingItemsAnims remembers whether the lamps are on, so the effects are started and stopped on
// a change and not every frame. The frame that finds the count back at zero turns them off, and
// later frames leave at the first test.
void ProductionProcessingZone::Update() {
    if (!_movingItemsAnims) {
        if (_movingItems <= 0) return;
        SetLamps(true);
    }
    if (_movingItems != 0) {
        _conveyorOffset += engine::Time::deltaTime() * _conveyorSpeed * kBeltScroll;
        // Keeps the offset from growing without end. At speed 0.75 it gains 0.75 × 1.2 = 0.9 a
        // second, so a 0.02 s frame adds 0.018, and 1.008 becomes 0.008.
        if (_conveyorOffset > 1.0f) _conveyorOffset -= 1.0f;
        if (_activeConveyorMaterial)
            _activeConveyorMaterial->SetFloat(kMainTexMove, _conveyorOffset);
    } else {
        SetLamps(false);
    }
}

// The flag is set even when neither lamp has an effect, because Update also uses it to decide
// whether the belt needs work.
void ProductionProcessingZone::SetLamps(bool on) {
    _movingItemsAnims = on;
    for (FacilityParticleEmitter* vfx : {_leftLampVfx.Get(), _rightLampVfx.Get()}) {
        if (!vfx) continue;
        on ? vfx->Play() : vfx->Stop();
    }
}

float ProductionProcessingZone::HandClipSeconds() const {
    engine::Animator* hand = _roboHandController.Get();
    if (!hand) return 0.0f;
    // Playback speed stretches the clip: 2 s at speed 0.5 take 4 s. The floor of 0.01 prevents a
    // division by zero when the animator is paused.
    return hand->TriggerClipLength(kStartWork) / std::max(hand->speed, 0.01f);
}

// Prefers the item returned last and drops pooled references whose object has gone. A new one is
// instantiated only when the pool is used up, and the result is null when that fails or there is
// no hatch.
engine::Object* ProductionProcessingZone::TakeItem() {
    while (!_itemsCache.empty()) {
        engine::Ref<engine::Object> ref = _itemsCache.back();
        _itemsCache.pop_back();
        if (engine::Object* item = ref.Get(); item && !item->IsDestroyed()) {
            item->SetActive(true);
            // The previous ride shrank the item to nothing, so a reused one would stay invisible
            // without this.
            item->transform().SetLocalScale(glm::vec3(1.0f));
            return item;
        }
    }
    HatchController* hatch = _hatchController.Get();
    engine::Object* item =
        hatch ? engine::Templates::Instantiate(_conveyorItem.path, &hatch->ItemHolder()) : nullptr;
    if (!item) return nullptr;
    item->SetActive(true);
    item->transform().SetLocalScale(glm::vec3(1.0f));
    return item;
}

// The pool is not searched for duplicates, so a caller must also drop its own reference to the
// item, or it could be handed out twice.
void ProductionProcessingZone::ReturnItem(engine::Object& item) {
    // A move or shrink still under way would otherwise go on changing the item after it is back in
    // the pool.
    engine::Tweens::Kill(item.transform());
    if (item.IsDestroyed()) return;
    item.SetActive(false);
    if (HatchController* hatch = _hatchController.Get(); hatch && !hatch->IsDestroyed()) {
        item.transform().SetParent(&hatch->ItemHolder(), false);
        item.transform().SetLocalPosition(glm::vec3(0.0f));
    }
    _itemsCache.push_back(item.ref());
}

void ProductionProcessingZone::ReturnAllItems() {
    _objectPicked = false;
    // A scene going away takes the items with it.
    if (IsDestroyed() || object().IsDestroyed()) {
        _handItem.Reset();
        _ridingItems.clear();
        _movingItems = 0;
        return;
    }
    if (engine::Object* item = _handItem.Get()) ReturnItem(*item);
    _handItem.Reset();
    for (auto& ref : _ridingItems) {
        if (engine::Object* item = ref.Get()) ReturnItem(*item);
    }
    _ridingItems.clear();
    _movingItems = 0;
    // The loop may have been stopped between opening and closing the hatch, which would leave the
    // lid up.
    if (HatchController* hatch = _hatchController.Get()) hatch->Close();
}

// The state is tested before the deadline on each pass, so an event that comes in the last frame
// still counts as arrived. If the wanted state is already there, no frame is spent.
engine::Routine ProductionProcessingZone::WaitForHand(ProductionProcessingZone* self, bool picked,
                                                      float seconds, bool* arrived) {
    const double until = engine::Time::time() + seconds;
    while (self->_objectPicked != picked) {
        if (engine::Time::time() >= until) {
            *arrived = false;
            co_return;
        }
        // Held upright while the hand swings it over.
        if (!picked) {
            if (engine::Object* item = self->_handItem.Get())
                item->transform().SetRotation(glm::quat(1, 0, 0, 0));
        }
        co_await engine::NextFrame{};
    }
    *arrived = true;
}

// Handles one item at a time from hatch to belt, while earlier items may still be riding. The item
// is fetched again through _handItem after the waits for the hand, since it may have gone in the
// meantime.
engine::Routine ProductionProcessingZone::ItemLoop(ProductionProcessingZone* self) {
    // Enabling runs before the start-up; two frames cover it.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (!self->_partsOk) co_return;
    while (true) {
        if (!self->_processingActive) {
            co_await engine::NextFrame{};
            continue;
        }
        engine::Object* item = self->TakeItem();
        HatchController* hatch = self->_hatchController.Get();
        engine::Animator* hand = self->_roboHandController.Get();
        engine::Object* holder = self->_roboHandHolder.Get();
        if (!item || !hatch || !hand || !holder) {
            // Without this the item would be in neither the pool nor a list. The frame's wait
            // below keeps the loop from spinning without ever yielding.
            if (item) self->ReturnItem(*item);
            co_await engine::NextFrame{};
            continue;
        }
        self->_handItem = item->ref();
        item->transform().SetParent(&hatch->ItemHolder(), false);
        item->transform().SetLocalPosition(glm::vec3(0.0f));
        hatch->Open();
        co_await engine::Seconds{0.3f};

        // Must come before the trigger: a leftover true would end the wait for the grip at once.
        self->_objectPicked = false;
        hand->SetTrigger(kStartWork);
        const float clip = self->HandClipSeconds();
        const double started = engine::Time::time();
        bool arrived = false;
        co_await WaitForHand(self, true, clip, &arrived);
        if (!arrived) {
            engine::Log::Warning(ObjectPathOf(self->object()),
                                 ": the robot hand's clip ended without its PickUp event");
        }
        item = self->_handItem.Get();
        if (!item) continue;
        item->transform().SetParent(&holder->transform(), true);
        engine::Tweens::LocalMove(item->transform(), glm::vec3(0.0f), 0.3f);
        hatch->Close();

        if (arrived) {
            // Both waits share one clip length. With a 2 s clip and a grip after 0.8 s, 1.2 s
            // remain for the release. When the grip never came, the time is already used up and
            // the second wait is skipped.
            const float left =
                std::max(0.0f, clip - static_cast<float>(engine::Time::time() - started));
            co_await WaitForHand(self, false, left, &arrived);
            if (!arrived) {
                engine::Log::Warning(ObjectPathOf(self->object()),
                                     ": the robot hand's clip ended without its Release event");
            }
        }
        // After a missed release the flag is still true, so it is cleared by hand.
        self->_objectPicked = false;
        item = self->_handItem.Get();
        engine::Object* first = self->_conveyorPath.front().Get();
        if (!item) continue;
        if (!first) {
            self->ReturnItem(*item);
            self->_handItem.Reset();
            continue;
        }
        // The 0.3 s slide into the hand may still be running if the release came early, and it
        // would compete with the slide onto the belt.
        engine::Tweens::Kill(item->transform());
        item->transform().SetParent(&first->transform(), true);
        item->transform().SetRotation(glm::quat(1, 0, 0, 0));
        engine::Tweens::LocalMove(item->transform(), glm::vec3(0.0f), 0.2f);
        co_await engine::Seconds{0.2f};

        // The item changes lists with no wait in between, so a disable finds it in exactly one of
        // them and returns it once.
        self->_handItem.Reset();
        if (item->IsDestroyed()) continue;
        self->_ridingItems.push_back(item->ref());
        self->StartRoutine(BeltRide(self, item->ref()));
    }
}

engine::Routine ProductionProcessingZone::BeltRide(ProductionProcessingZone* self,
                                                   engine::Ref<engine::Object> item) {
    ++self->_movingItems;
    // Starts at the second point, because the item has already been laid on the first.
    for (size_t i = 1; i < self->_conveyorPath.size(); ++i) {
        engine::Object* point = self->_conveyorPath[i].Get();
        // A point that no longer resolves is skipped, and the item heads straight for the next
        // one.
        if (!point) continue;
        while (true) {
            engine::Object* it = item.Get();
            if (!it) {
                --self->_movingItems;
                co_return;
            }
            glm::vec3 at = it->transform().position();
            // Measured anew each frame, so the item follows a point that moves.
            glm::vec3 to = point->transform().position() - at;
            float distance = glm::length(to);
            if (distance <= kArrived) break;
            // Never past the point: the last step of a leg is cut to what is left.
            float step = std::min(self->_conveyorSpeed * engine::Time::deltaTime(), distance);
            // At speed 0.75 a 0.02 s frame allows 0.015 units; with 0.012 left the step is 0.012
            // and the item lands on the point.
            it->transform().SetPosition(at + to / distance * step);
            co_await engine::NextFrame{};
        }
    }
    // Counted out before the shrink, so the belt and lamps can stop while the last item fades. It
    // stays in _ridingItems until then, where a disable can still find it.
    --self->_movingItems;
    if (engine::Object* it = item.Get())
        co_await engine::Tweens::Scale(it->transform(), 0.0f, 0.2f);
    std::erase_if(self->_ridingItems,
                  [&item](const engine::Ref<engine::Object>& r) { return r.Get() == item.Get(); });
    if (engine::Object* it = item.Get()) self->ReturnItem(*it);
}

}  // namespace game
