/*
 * Turns window templates into live windows and keeps track of which are open. Construction reads a
 * folder into `_availableWindows`, keyed by the exact type of each window component. RequestWindow
 * reuses an instance from `_preloadedWindows` or has CreateInstance build one, then fills it,
 * shows it and adds it to `_openedWindows`; closing deactivates it and takes it off that list but
 * keeps the instance. Inject has to come before the first request, because building needs the
 * canvas.
 */
#include "game/ui/windows/WindowsService.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/inject/Injector.h"
#include "game/ui/windows/WindowAlreadyRegisteredException.h"
#include "game/ui/windows/WindowTypeName.h"
#include "game/ui/windows/WindowsCanvas.h"

#include <algorithm>

namespace game {

namespace {

// The exact type of the window component a template's root declares, found
// by making a throwaway component of each listed type (nothing is built).
bool FindWindowType(const nlohmann::json& data, std::type_index& out) {
    // On a const json, operator[] with a missing key is undefined behaviour, so contains is asked
    // before each lookup.
    if (!data.is_object() || !data.contains("components") || !data["components"].is_array())
        return false;
    for (const auto& entry : data["components"]) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) continue;
        const engine::ComponentType* type =
            engine::FieldRegistry::Get().Find(entry["type"].get<std::string>());
        // An entry unknown to the registry, or one without a factory, is passed over, so a window
        // listed after it is still found.
        if (!type || !type->create) continue;
        std::shared_ptr<engine::Component> probe = type->create();
        if (auto* window = dynamic_cast<AWindowBase*>(probe.get())) {
            // typeid of the dereferenced pointer gives the most derived type, the same key
            // CreateInstance compares with later. The first window in the list decides.
            out = typeid(*window);
            return true;
        }
    }
    return false;
}

}  // namespace

WindowsService::WindowsService() : WindowsService(WINDOWS_PREFABS) {}

WindowsService::WindowsService(std::string folder) : _folder(std::move(folder)) {
    RegisterFolder();
}

void WindowsService::Inject(engine::Injector& injector) {
    injector.Into(_windowsCanvas);
}

void WindowsService::RegisterFolder() {
    for (const auto& file : engine::Resources::ListFolder(_folder)) {
        nlohmann::json data;
        std::string error;
        if (!engine::Resources::ReadJson(file, data, error)) {
            engine::Log::Error("windows: ", error, "; skipping it");
            continue;
        }
        Register(data, engine::Resources::Display(file));
    }
}

void WindowsService::Register(const nlohmann::json& data, const std::string& file) {
    // type_index has no default constructor, hence the void filler; it is read only after
    // FindWindowType has replaced it.
    std::type_index type = typeid(void);
    if (!FindWindowType(data, type)) return;  // not a window: skipped silently
    // The first template listed for a type wins; later ones are logged and dropped.
    if (_availableWindows.count(type)) {
        engine::Log::Error("Multiple windows with type [", WindowTypeName(type), "] in Resources/",
                           _folder, ". Skipping.");
        return;
    }
    _availableWindows.emplace(type, WindowTemplate{data, file});
}

bool WindowsService::RequestWindow(const std::shared_ptr<AWindowRequest<>>& request) {
    if (!request) return false;
    const std::type_index type = request->WindowType();
    // A repeat request is refused before SetArgs, so the window already open keeps the arguments
    // it was opened with.
    if (FindOpened(type)) return false;

    AWindowBase* window = nullptr;
    auto it = _preloadedWindows.find(type);
    if (it != _preloadedWindows.end() && it->second && !it->second->IsDestroyed()) {
        window = it->second.Get();
    } else {
        // A destroyed instance (its canvas went) is rebuilt from the template.
        if (it != _preloadedWindows.end()) _preloadedWindows.erase(it);
        // Both checks guard CreateInstance, which looks the template up with at() and dereferences
        // Canvas() without testing it.
        if (!_availableWindows.count(type)) return false;
        if (!Canvas()) {
            engine::Log::Error("windows: no WindowsCanvas to show ", WindowTypeName(type), " on");
            return false;
        }
        // Cannot throw here: the instance was just found missing.
        window = CreateInstance(type);
        if (!window) return false;
    }

    // Bindings and arguments go in while the window is still inactive, and SetActive comes last,
    // so whatever runs on activation finds both in place. This happens on every opening, since
    // closing releases the bindings.
    window->Inject(engine::Injector::Global());
    window->SetArgs(request);
    if (WindowsCanvas* canvas = Canvas()) canvas->MoveToActive(window->transform());
    // A reused window may sit anywhere among its siblings, so it is moved to the end each time to
    // be drawn on top.
    window->transform().SetAsLastSibling();
    window->object().SetActive(true);
    _openedWindows.push_back(engine::Ref<AWindowBase>::From(window));
    return true;
}

// Builds the one instance of a type from its template, under the canvas's disabled parent. The
// type must be registered and Canvas() must not be null; a live instance of the type makes it
// throw. When building fails it logs, destroys whatever was built and returns null, leaving
// `_preloadedWindows` as it was.
AWindowBase* WindowsService::CreateInstance(std::type_index type) {
    auto existing = _preloadedWindows.find(type);
    if (existing != _preloadedWindows.end() && existing->second &&
        !existing->second->IsDestroyed()) {
        throw WindowAlreadyRegisteredException(type);
    }
    const WindowTemplate& tpl = _availableWindows.at(type);

    engine::World& world = engine::World::Current();
    // True only when this call begins the suspension itself. Inside one already in force,
    // RunCreation is not called here.
    const bool outer = !world.lifecycleSuspended();
    engine::Object* obj = nullptr;
    std::string error;
    world.SuspendLifecycle();
    engine::LoadContext ctx;
    ctx.file = tpl.File;
    // Reading can throw halfway. The exception becomes an error text so that ResumeLifecycle below
    // still runs, and `obj` may already be set if it was ResolveFixups that threw.
    try {
        obj = engine::ObjectReader::ReadObject(tpl.Data, &Canvas()->DisabledParent(), nullptr, ctx,
                                               "");
        engine::ObjectReader::ResolveFixups(ctx);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Built inactive: the window gets its arguments before anything of it runs.
    if (obj) obj->SetActive(false);
    world.ResumeLifecycle();

    AWindowBase* window = nullptr;
    if (obj && error.empty()) {
        // Only the root's own components count, and only an exact type match: a class derived from
        // the requested one is not accepted.
        for (const auto& c : obj->components()) {
            if (auto* w = dynamic_cast<AWindowBase*>(c.get());
                w && std::type_index(typeid(*w)) == type)
                window = w;
        }
        if (!window) error = "its root has no " + WindowTypeName(type);
    }
    if (!window) {
        engine::Log::Error("windows: ", tpl.File, ": ", error);
        // A tree that was read but had an error or no matching window is not left behind under the
        // canvas.
        if (obj) engine::Object::Destroy(obj);
        return nullptr;
    }
    if (outer) world.RunCreation(*obj);
    // Weak, so a window does not keep the service alive. The pointer would be empty if no
    // shared_ptr owned the service yet.
    window->_windowsService = weak_from_this();
    _preloadedWindows[type] = engine::Ref<AWindowBase>::From(window);
    return window;
}

// The list check makes a second close of the same window return false, so Release is not repeated
// for one opening. Unlike the templated overload, this one does not call Park.
bool WindowsService::CloseWindow(AWindowBase& window) {
    const bool open =
        std::any_of(_openedWindows.begin(), _openedWindows.end(),
                    [&](const engine::Ref<AWindowBase>& r) { return r.Get() == &window; });
    if (!open) return false;
    Deactivate(window);
    RemoveOpened(window);
    return true;
}

void WindowsService::CloseAllWindows() {
    // Each Close takes its window off the list, so walk a copy.
    const std::vector<engine::Ref<AWindowBase>> open = _openedWindows;
    // The copy holds Refs, not raw pointers: if closing one window destroys another, that entry
    // reads empty and is passed over.
    for (const auto& ref : open) {
        if (AWindowBase* window = ref.Get()) window->Close();
    }
    // A window whose Close did not reach the service is closed here.
    const std::vector<engine::Ref<AWindowBase>> left = _openedWindows;
    for (const auto& ref : left) {
        if (AWindowBase* window = ref.Get()) CloseWindow(*window);
    }
    // Drops entries of destroyed windows, which neither loop above can close.
    _openedWindows.clear();
}

bool WindowsService::IsAnyWindowOpened() const {
    // Entries of destroyed windows stay listed until the next removal, so a list that is not empty
    // proves nothing by itself.
    return std::any_of(_openedWindows.begin(), _openedWindows.end(),
                       [](const engine::Ref<AWindowBase>& r) { return r.IsAlive(); });
}

// Matches the exact type, whereas the templated IsWindowOpened also accepts classes derived from
// T.
AWindowBase* WindowsService::FindOpened(std::type_index type) const {
    for (const auto& ref : _openedWindows) {
        AWindowBase* window = ref.Get();
        if (window && std::type_index(typeid(*window)) == type) return window;
    }
    return nullptr;
}

WindowsCanvas* WindowsService::Canvas() const {
    // The binding keeps the component itself alive after its object is destroyed.
    WindowsCanvas* canvas = _windowsCanvas.Get();
    return canvas && !canvas->IsDestroyed() ? canvas : nullptr;
}

// Undoes the SetActive and Inject of RequestWindow in reverse order, so anything run on disabling
// comes before the bindings are released.
void WindowsService::Deactivate(AWindowBase& window) {
    window.object().SetActive(false);
    engine::Injector::Global().Release(window);
}

// Also sweeps out destroyed windows, so each close tidies the list.
void WindowsService::RemoveOpened(const AWindowBase& window) {
    std::erase_if(_openedWindows, [&](const engine::Ref<AWindowBase>& r) {
        return !r.IsAlive() || r.Get() == &window;
    });
}

// With no live canvas there is nowhere to park, and the window stays under its present parent.
void WindowsService::Park(AWindowBase& window) {
    if (WindowsCanvas* canvas = Canvas()) canvas->MoveToDisabled(window.transform());
}

}  // namespace game
