/*
 * Declares the context that shares the run's settings store, and the storage service bound beside
 * it, with the other contexts.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/inject/Context.h"

namespace game {

// Publishes the save store.
class LocalStorageContext : public engine::Context {
public:
    static constexpr const char* Name = "LocalStorageContext";
    using engine::Context::Context;

protected:
    void MapBindings() override;

private:
    void BindLocalStorageService();

    engine::Ref<engine::Object> _context;
};

}  // namespace game
