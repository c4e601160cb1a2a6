/*
 * Queues scene loads and unloads and carries them out when ProcessRequests is called with the
 * current frame number. A load adds an empty scene, has the builder fill it with the lifecycle
 * suspended, and only then starts its objects. Scenes are owned by _scenes, and _active is a plain
 * pointer into that list, so it must be moved whenever its scene is removed. The kept-objects
 * scene is held apart, which is why no load or unload touches it.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager(World& world)
    : _world(world), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // A due frame of 0 has always passed, so the next ProcessRequests call runs it.
    _requests.push_back({Request::Load, name, mode, 0, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // Asked for in frame 10, this is stamped 11: ProcessRequests(10) puts it back in the queue and
    // ProcessRequests(11) runs it.
    _requests.push_back({Request::Load, name, mode, _world.scheduler().frame + 1, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    _requests.push_back(
        {Request::Unload, name, LoadSceneMode::Additive, _world.scheduler().frame + 1, op});
    return op;
}

// Returns the first match, so of two scenes loaded under one name the earlier is found. The
// kept-objects scene is not searched.
Scene* SceneManager::GetScene(const std::string& name) const {
    for (auto& s : _scenes) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::activeScene() const {
    return _active;
}

std::string SceneManager::ActiveSceneName() const {
    return _active ? _active->name() : std::string();
}

bool SceneManager::SetActiveScene(const std::string& name) {
    Scene* s = GetScene(name);
    if (!s) return false;
    _active = s;
    return true;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    Object* root = &obj->transform().root()->object();
    Scene* from = root->scene();
    if (from == _persistent.get()) return;
    // The scene's list owns the root, so this reference keeps it alive between the erase and
    // AddRoot.
    auto self = root->shared_from_this();
    if (from) {
        auto& list = from->MutableRoots();
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    }
    _world.AddRoot(*root, *_persistent);
}

void SceneManager::ProcessRequests(int64_t frame) {
    // Requests made while processing (by Awake of a loaded object) wait for
    // the next end of frame.
    std::vector<Request> due;
    std::vector<Request> later;
    for (auto& r : _requests) (r.dueFrame <= frame ? due : later).push_back(std::move(r));
    // The queue is replaced before any request runs, so a request made by a hook joins the new
    // queue and does not disturb the loop below.
    _requests = std::move(later);
    for (auto& r : due) {
        if (r.kind == Request::Load) {
            DoLoad(r);
        } else {
            DoUnload(r.name);
            if (r.op) {
                r.op->isDone = true;
                if (r.op->completed) r.op->completed();
            }
        }
    }
}

void SceneManager::DoLoad(const Request& r) {
    if (r.mode == LoadSceneMode::Single) {
        for (auto& s : _scenes) {
            Log::Info("scene unloaded: ", s->name());
            _world.DestroySceneObjects(*s);
        }
        _scenes.clear();
        // The scene it pointed to has just been freed.
        _active = nullptr;
    }
    auto scene = std::make_unique<Scene>(r.name);
    Scene* raw = scene.get();
    // The scene is listed before it is built, so GetScene can find it meanwhile. raw stays valid
    // when the vector grows, since the scene itself does not move.
    _scenes.push_back(std::move(scene));
    if (!_active) _active = raw;

    std::string error;
    // Keeps hooks from running on a half-built scene; RunCreation starts the objects once all of
    // them exist.
    _world.SuspendLifecycle();
    bool ok =
        _builder ? _builder(r.name, *raw, error) : (error = "no scene builder installed", false);
    _world.ResumeLifecycle();
    if (!ok) {
        _world.DestroySceneObjects(*raw);
        _scenes.erase(
            std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == raw; }));
        // Falls back to the oldest scene left, or to none, as after a failed Single load.
        if (_active == raw) _active = _scenes.empty() ? nullptr : _scenes.front().get();
        if (r.op) {
            // A failed load does not call completed; the caller sees it from failed together with
            // isDone.
            r.op->failed = true;
            r.op->isDone = true;
        }
        std::string message = "scene " + r.name + " failed to load: " + error;
        if (onLoadFailed) {
            onLoadFailed(message);
        } else {
            Log::Error(message);
        }
        return;
    }
    Log::Info("scene loaded: ", r.name);
    // Copied because hooks may add roots or move them to the kept-objects scene, which would
    // change the list during the loop.
    auto roots = raw->roots();
    for (auto& root : roots) _world.RunCreation(*root);
    if (r.op) {
        r.op->isDone = true;
        if (r.op->completed) r.op->completed();
    }
}

void SceneManager::DoUnload(const std::string& name) {
    auto it =
        std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s->name() == name; });
    if (it == _scenes.end()) return;
    Scene* raw = it->get();
    Log::Info("scene unloaded: ", name);
    _world.DestroySceneObjects(*raw);
    _scenes.erase(it);
    if (_active == raw) _active = _scenes.empty() ? nullptr : _scenes.front().get();
}

}  // namespace engine
