#pragma once

#include "engine/core/Fwd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoadSceneMode : int32_t { Single = 0, Additive = 1 };

// Progress of a background load or unload.
struct AsyncOperation {
    bool isDone = false;
    bool failed = false;
    std::function<void()> completed;
};

// Named scenes. All changes take effect at the end of a frame (after the
// late phase), so a frame never sees half a scene:
//   LoadScene       at the end of this frame; its objects update from the next;
//   LoadSceneAsync  at the end of the next frame, then `completed` runs;
//   UnloadSceneAsync at the end of the next frame.
// Single loads replace every loaded scene except the kept-objects scene.
class SceneManager {
public:
    // Fills a new scene from its file; returns false with a message on error.
    using Builder = std::function<bool(const std::string& name, Scene& scene, std::string& error)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    void SetBuilder(Builder builder) { _builder = std::move(builder); }
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    Scene* GetScene(const std::string& name) const;
    Scene* activeScene() const;
    std::string ActiveSceneName() const;
    bool SetActiveScene(const std::string& name);
    std::vector<Scene*> loadedScenes() const;
    Scene& persistentScene() { return *_persistent; }
    bool HasPendingRequests() const { return !_requests.empty(); }

    // Moves a root object into the kept-objects scene.
    void DontDestroyOnLoad(Object* obj);

    // Runs the requests that are due; called by the World at the end of a frame.
    void ProcessRequests(int64_t frame);

    // Called when a scene cannot be built (the app treats it as fatal).
    std::function<void(const std::string& message)> onLoadFailed;

private:
    struct Request {
        enum Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode;
        int64_t dueFrame;
        std::shared_ptr<AsyncOperation> op;
    };
    void DoLoad(const Request& r);
    void DoUnload(const std::string& name);

    World& _world;
    Builder _builder;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    std::vector<Request> _requests;
};

}  // namespace engine
