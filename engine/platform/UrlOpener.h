#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a web address in the device's browser. Callers check the address
// first (only the game knows which addresses it trusts); the opener hands it
// over as one argument and never through a shell.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the address could not be handed to the system.
    virtual bool Open(std::string_view url) = 0;
};

// The system's opener (SDL_OpenURL). Its success only means the request was
// handed on: SDL reports success even when nothing can show the address.
class SystemUrlOpener : public IUrlOpener {
public:
    bool Open(std::string_view url) override;
};

// The headless twin: remembers every address and succeeds, or fails on request.
class FakeUrlOpener : public IUrlOpener {
public:
    bool Open(std::string_view url) override;

    void SetFails(bool fails) { _fails = fails; }
    // Every address asked for, in order, including those that failed.
    const std::vector<std::string>& Requests() const { return _requests; }

private:
    std::vector<std::string> _requests;
    bool _fails = false;
};

}  // namespace engine
