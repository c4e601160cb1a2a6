#include "engine/core/Application.h"

namespace engine {

Event<bool>& Application::focusChanged() {
    static Event<bool> e;
    return e;
}
Event<bool>& Application::pauseChanged() {
    static Event<bool> e;
    return e;
}
Event<>& Application::quitting() {
    static Event<> e;
    return e;
}
void Application::ResetAll() {
    focusChanged().Clear();
    pauseChanged().Clear();
    quitting().Clear();
}

}  // namespace engine
