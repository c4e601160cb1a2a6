/*
 * Opens an SDL window with a GL context and turns SDL's event queue into plain WindowEvents.
 * Create works in a fixed order: hints, video start, GL attributes, window, context, then vsync,
 * each step relying on the ones before it. State owns both handles and releases them when the
 * Window goes. PollEvents drains the queue through State::Translate, which adds at most one
 * WindowEvent per SDL event and remembers the mouse button and the fingers between calls.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <unordered_map>

namespace engine {

struct Window::State {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
    // Records what was asked for in the options, not something read back from the context.
    bool Gles = false;
    std::string Driver;
    // SDL finger ids are arbitrary 64-bit numbers; the game sees small ones.
    std::unordered_map<SDL_FingerID, int32_t> Fingers;
    // Starts at 1 because id 0 belongs to the mouse.
    int32_t NextFinger = 1;
    bool MouseDown = false;
    // Offscreen nothing paces the frames, so each is finished before the
    // next is queued: otherwise the driver's queue, and memory, grow without bound.
    void (*Finish)() = nullptr;

    // Releases in reverse order of creation: the context, the window it was made for, then the
    // video subsystem. Either handle may still be null, since a Create that fails halfway also
    // cleans up through here.
    ~State() {
        if (Context) SDL_GL_DeleteContext(Context);
        if (Handle) SDL_DestroyWindow(Handle);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Mouse coordinates are in window points; the drawable may be larger (high DPI).
    glm::vec2 Scale() const {
        // Gives drawable pixels per window point. A window 360 points wide with a 720 pixel
        // drawable gives 2, so a click at x = 100 becomes 200. A side of zero length gives 1
        // instead of a division by zero.
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(Handle, &w, &h);
        SDL_GL_GetDrawableSize(Handle, &dw, &dh);
        return {w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f,
                h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f};
    }

    glm::vec2 Drawable() const {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(Handle, &dw, &dh);
        return {static_cast<float>(dw), static_cast<float>(dh)};
    }

    void Translate(const SDL_Event& e, std::vector<WindowEvent>& out);
};

Window::Window(std::unique_ptr<State> state) : _state(std::move(state)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        Log::Error("Window: ", why);
        if (error) *error = why;
        return nullptr;
    };
    // Only this window's choice: an earlier offscreen window must not decide for a later one.
    if (options.Offscreen) {
        // SDL reads this hint when the video subsystem starts, so it has to be set before
        // SDL_InitSubSystem.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // Fingers and the mouse are told apart here, so neither should pose as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("SDL video: ") + SDL_GetError());
    // Made only after the video subsystem has started, because its destructor shuts that subsystem
    // down. From here on a failed step can just return.
    auto state = std::make_unique<State>();
    state->Driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    state->Gles = options.Gles;

    // SDL applies these attributes to windows and contexts created afterwards, so they must all
    // come before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.Gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.Gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Sizes below 1 are raised to 1, here and in SetSize.
    state->Handle =
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.Width, 1), std::max(options.Height, 1), flags);
    if (!state->Handle) return fail(std::string("cannot open a window: ") + SDL_GetError());
    state->Context = SDL_GL_CreateContext(state->Handle);
    if (!state->Context) return fail(std::string("cannot create a GL context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(state->Handle, state->Context) != 0)
        return fail(std::string("cannot use the GL context: ") + SDL_GetError());

    // Tests the driver SDL really started, not the option. The lookup comes after
    // SDL_GL_MakeCurrent because on some platforms GL function addresses belong to the current
    // context. On other drivers Finish stays null and Present skips it.
    if (state->Driver == "offscreen")
        state->Finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    auto window = std::unique_ptr<Window>(new Window(std::move(state)));
    // The swap interval applies to the current context, so this also waits for SDL_GL_MakeCurrent.
    // A refusal is logged but does not make Create fail.
    window->SetVSync(options.VSync);
    return window;
}

bool Window::SetVSync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
    Log::Warning("Window: cannot turn vsync ", on ? "on" : "off", ": ", SDL_GetError());
    return false;
}

void Window::SetSize(int32_t width, int32_t height) {
    SDL_SetWindowSize(_state->Handle, std::max(width, 1), std::max(height, 1));
}

glm::ivec2 Window::DrawableSize() const {
    return glm::ivec2(_state->Drawable());
}
bool Window::IsGles() const {
    return _state->Gles;
}
const std::string& Window::VideoDriver() const {
    return _state->Driver;
}

void Window::Present() {
    if (_state->Finish) _state->Finish();
    SDL_GL_SwapWindow(_state->Handle);
}

void Window::PollEvents(std::vector<WindowEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) _state->Translate(e, out);
}

void Window::State::Translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
    WindowEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            ev.Type = WindowEventType::Quit;
            break;
        // Sent on phones, where leaving the app is reported to the game just like minimising a
        // desktop window.
        case SDL_APP_WILLENTERBACKGROUND:
            ev.Type = WindowEventType::Minimised;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ev.Type = WindowEventType::Restored;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    ev.Type = WindowEventType::FocusGained;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ev.Type = WindowEventType::FocusLost;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    ev.Type = WindowEventType::Minimised;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    ev.Type = WindowEventType::Restored;
                    break;
                // SDL sends this for resizes by the user and by SetSize alike. The event itself
                // carries window points, so the size is read from the drawable instead.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ev.Type = WindowEventType::Resized;
                    ev.Size = glm::ivec2(Drawable());
                    break;
                default:
                    return;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The name follows the keyboard layout first, then falls back to the physical key's
            // name. A key with neither is dropped, so ev.Key is never empty for a key event.
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (!name || !*name) name = SDL_GetScancodeName(e.key.keysym.scancode);
            if (!name || !*name) return;
            ev.Type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            ev.Key = name;
            ev.Repeat = e.key.repeat != 0;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            // Drops a press while already pressed and a release without a press, so downs and ups
            // of finger 0 strictly alternate. For a stray release both sides are false, hence
            // equal, and nothing is reported.
            if ((e.type == SDL_MOUSEBUTTONDOWN) == MouseDown) return;
            MouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            ev.Type = MouseDown ? WindowEventType::FingerDown : WindowEventType::FingerUp;
            // FingerId is left at its default 0, which marks the mouse.
            ev.Position =
                glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * Scale();
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !MouseDown) return;
            ev.Type = WindowEventType::FingerMove;
            ev.Position =
                glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * Scale();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = Fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger already known keeps its number and is reported again
                // as FingerDown.
                if (it == Fingers.end())
                    it = Fingers.emplace(e.tfinger.fingerId, NextFinger++).first;
                ev.Type = WindowEventType::FingerDown;
            } else if (it == Fingers.end()) {
                return;  // a finger that went down before the window saw it
            } else {
                ev.Type = e.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                                 : WindowEventType::FingerMove;
            }
            ev.FingerId = it->second;
            // SDL gives touch positions as fractions of the window, so they scale by the whole
            // drawable, not by Scale(). (0.5, 0.25) on 720 x 1280 becomes (360, 320).
            ev.Position = glm::vec2(e.tfinger.x, e.tfinger.y) * Drawable();
            // Comes after it->second has been read, since erasing invalidates the iterator.
            if (e.type == SDL_FINGERUP) Fingers.erase(it);
            // Numbers restart only once no finger is left, so a new finger cannot take the id of
            // one still down. With 1 and 2 down, lifting 1 and touching again gives 3.
            if (Fingers.empty()) NextFinger = 1;
            break;
        }
        default:
            return;
    }
    // Reached only by events that were given a type; everything ignored has returned above.
    out.push_back(std::move(ev));
}

}  // namespace engine
