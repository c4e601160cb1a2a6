#pragma once

#include <typeindex>
#include <typeinfo>

namespace game {

template <class T = void>
class AWindowRequest;

// A request to open a window: names the window type and carries the window's
// arguments. Requests are handed around as shared_ptr<AWindowRequest<>>.
template <>
class AWindowRequest<void> {
public:
    virtual ~AWindowRequest() = default;
    virtual std::type_index WindowType() const = 0;
};

// A request for the window class T; concrete requests derive from it and add
// their arguments as fields. T must be a complete type where a request is
// made (include the window's header there).
template <class T>
class AWindowRequest : public AWindowRequest<void> {
public:
    std::type_index WindowType() const override { return typeid(T); }
};

}  // namespace game
