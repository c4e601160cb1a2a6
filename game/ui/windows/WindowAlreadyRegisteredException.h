#pragma once

#include <stdexcept>
#include <typeindex>

namespace game {

// A second instance of one window type was about to be made.
class WindowAlreadyRegisteredException : public std::runtime_error {
public:
    explicit WindowAlreadyRegisteredException(std::type_index windowType);
};

}  // namespace game
