#pragma once

#include <stdexcept>
#include <typeindex>

namespace game {

// A window type without a template. Declared for callers that want to report
// one; the window manager itself answers such a request with false.
class WindowNotRegisteredException : public std::runtime_error {
public:
    explicit WindowNotRegisteredException(std::type_index windowType);
};

}  // namespace game
