#pragma once

#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/ObjectReader.h"

#include <nlohmann/json.hpp>

namespace testing_support {

// Reads one object of scene data into `scene` as a scene load does: its
// components wake together once the object and its references are all read.
inline engine::Object* ReadSceneObject(engine::World& world, engine::Scene* scene,
                                       const nlohmann::json& data) {
    world.SuspendLifecycle();
    engine::LoadContext ctx;
    engine::Object* obj = engine::ObjectReader::ReadObject(data, nullptr, scene, ctx, "");
    engine::ObjectReader::ResolveFixups(ctx);
    world.ResumeLifecycle();
    world.RunCreation(*obj);
    return obj;
}

}  // namespace testing_support
