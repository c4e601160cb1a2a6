#pragma once

#include "engine/core/Fwd.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A loaded scene: a name and its root objects, in order. The World keeps one
// extra scene for objects kept across scene loads.
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false)
        : _name(std::move(name)), _persistent(persistent) {}
    const std::string& name() const { return _name; }
    bool persistent() const { return _persistent; }
    const std::vector<std::shared_ptr<Object>>& roots() const { return _roots; }
    std::vector<std::shared_ptr<Object>>& MutableRoots() { return _roots; }
    bool isLoaded() const { return _loaded; }

private:
    friend class World;
    friend class SceneManager;
    std::string _name;
    bool _persistent;
    bool _loaded = true;
    std::vector<std::shared_ptr<Object>> _roots;
};

}  // namespace engine
