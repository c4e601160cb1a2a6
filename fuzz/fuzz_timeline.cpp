// The input timeline parser (--input FILE): any text gives events or an error.
#include "FuzzSupport.h"

#include "engine/input/ScriptedInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    std::vector<engine::ScriptedInput::Event> events;
    std::string error;
    const bool ok = engine::ScriptedInput::Parse(
        std::string(reinterpret_cast<const char*>(data), size), events, error);
    if (ok != error.empty()) std::abort();
    for (const auto& e : events) {
        if (e.finger < 0 || e.finger > 9) std::abort();
    }
    return 0;
}
