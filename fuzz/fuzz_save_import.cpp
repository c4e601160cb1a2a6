// The save import (--import-save FILE) into an in-memory save: any file is
// restored or refused, and a refusal leaves the save exactly as it was.
#include "FuzzSupport.h"

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsExport.h"
#include "game/app/SaveTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    if (size == 0) return 0;
    const std::filesystem::path file = fuzz::Scratch() / "import.json";
    fuzz::WriteFile(file, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    engine::MemorySettingsStore store;
    store.SetString("Other.Key", "kept");
    store.SetFloat("ingame_time_s", 12.5);
    const std::string before = engine::DumpAll(store).dump();

    game::SaveTools::ImportOptions options;
    options.Partial = (data[0] & 1) != 0;
    const int rc = game::SaveTools::Import(store, file.string(), fuzz::ShippedConfigs(), options);
    if (rc != 0 && engine::DumpAll(store).dump() != before) std::abort();
    if (rc == 0) {
        // What was restored reads back through the same check.
        std::string error;
        if (!engine::CheckAll(engine::DumpAll(store), {}, error)) std::abort();
    }
    return 0;
}
