#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // window pixels
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
};

// Components on a touched UI object (or its parents) that want its touches.
// A pointer that went down on a handler stays with it until it comes up.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

}  // namespace engine
