/*
 * Carries money bundles from emission to drawing through one flight buffer: Emit adds to it,
 * LateUpdate ages it and lets the subclass steer it, and Contribute draws it. Steer comes after
 * Advance, so it works on bundles already moved on by this frame's time.
 */
#include "game/facilities/AMoneyFlightEmitter.h"

#include "game/facilities/MoneyBundleMesh.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/RenderFrame.h"

namespace game {

void AMoneyFlightEmitter::DescribeFields(engine::FieldSet& f) {
    f.Field("StartLifetime", &AMoneyFlightEmitter::_startLifetime);
}

MoneyFlight& AMoneyFlightEmitter::Emit(const glm::vec3& position, const glm::vec3& size,
                                       const glm::vec3& rotation, int32_t tag,
                                       const glm::vec3& velocity) {
    // The lifetime is copied into the bundle, so a later SetStartLifetime affects only bundles
    // emitted after it.
    MoneyFlight flight;
    flight.Position = position;
    flight.Velocity = velocity;
    flight.Rotation = rotation;
    flight.Size = size;
    flight.Lifetime = _startLifetime;
    flight.Tag = tag;
    _flights.Emit(flight);
    return _flights.Live().back();
}

void AMoneyFlightEmitter::LateUpdate() {
    if (_flights.Count() == 0) return;
    _flights.Advance(engine::Time::deltaTime());
    Steer(_flights);
}

void AMoneyFlightEmitter::Contribute(engine::RenderFrame& frame) {
    if (_flights.Count() == 0) return;
    _flights.Matrices(_matrices);
    frame.DrawInstanced(MoneyBundleMesh::Mesh(), &MoneyBundleMesh::Material(), _matrices, {},
                        object().layer());
}

}  // namespace game
