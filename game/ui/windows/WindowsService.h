#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "game/ui/windows/AWindowBase.h"
#include "game/ui/windows/AWindowRequest.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace game {

class WindowsCanvas;

// Opens modal windows by type. Every template in Resources/Windows is
// registered when the service is made; a window is built from its template on
// its first request and that one instance is reused for the rest of the run,
// parked inactive between openings. Only one window of a type is open at a
// time; the last one opened is drawn on top. Main thread only.
//
// Must be owned by a shared_ptr (the windows keep a weak reference to it).
// Windows are injected from the cross-context bindings each time they open,
// like every view, and released when they close.
class WindowsService : public std::enable_shared_from_this<WindowsService> {
public:
    static constexpr const char* WINDOWS_PREFABS = "Windows";

    // Registers the templates of Resources/Windows, or of another folder of
    // Resources. Unreadable files are logged and skipped.
    WindowsService();
    explicit WindowsService(std::string folder);

    void Inject(engine::Injector& injector);

    // Opens the window of request->WindowType(); false, changing nothing, when
    // that window is already open, has no template or cannot be built.
    bool RequestWindow(const std::shared_ptr<AWindowRequest<>>& request);
    // Closes an open window (AWindowBase::Close calls it); false when the
    // window is not open.
    bool CloseWindow(AWindowBase& window);
    // Closes the first open window that is a T, without its close hooks, and
    // parks it; false when there is none.
    template <class T>
    bool CloseWindow();
    template <class T>
    bool IsWindowOpened() const;
    bool IsAnyWindowOpened() const;
    // Closes every open window through its own Close; the open list ends empty.
    void CloseAllWindows();

    bool IsRegistered(std::type_index windowType) const {
        return _availableWindows.count(windowType) > 0;
    }
    size_t RegisteredCount() const { return _availableWindows.size(); }

private:
    struct WindowTemplate {
        nlohmann::json Data;
        std::string File;  // for messages
    };

    void RegisterFolder();
    void Register(const nlohmann::json& data, const std::string& file);
    AWindowBase* CreateInstance(std::type_index windowType);
    AWindowBase* FindOpened(std::type_index windowType) const;
    WindowsCanvas* Canvas() const;
    // Deactivates and releases; the caller takes it off the open list.
    void Deactivate(AWindowBase& window);
    void RemoveOpened(const AWindowBase& window);
    void Park(AWindowBase& window);

    std::string _folder;
    engine::Ref<WindowsCanvas> _windowsCanvas;
    std::unordered_map<std::type_index, WindowTemplate> _availableWindows;
    std::unordered_map<std::type_index, engine::Ref<AWindowBase>> _preloadedWindows;
    // In the order they were opened; a destroyed window reads empty and is ignored.
    std::vector<engine::Ref<AWindowBase>> _openedWindows;
};

template <class T>
bool WindowsService::CloseWindow() {
    for (const auto& ref : _openedWindows) {
        AWindowBase* window = ref.Get();
        if (!dynamic_cast<T*>(window)) continue;
        Deactivate(*window);
        Park(*window);
        RemoveOpened(*window);
        return true;
    }
    return false;
}

template <class T>
bool WindowsService::IsWindowOpened() const {
    for (const auto& ref : _openedWindows) {
        if (dynamic_cast<T*>(ref.Get())) return true;
    }
    return false;
}

}  // namespace game
