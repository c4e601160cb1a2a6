// The scene and template reader: the input is written as a scene file and as
// a template file in a content folder whose other templates are the shipped
// ones, then both are built without running the objects. Any text builds or
// is refused with a message; nothing it names is read from outside the folder.
#include "FuzzSupport.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// Scenes/Fuzz.json and Templates/Fuzz.json are the input; every shipped
// template folder is linked in beside it.
fs::path ContentRoot() {
    static fs::path root = [] {
        fs::path r = fuzz::Scratch() / "assets";
        fs::create_directories(r / "Scenes");
        fs::create_directories(r / "Templates");
        for (const auto& entry : fs::directory_iterator(fuzz::RepoAssets() / "Templates")) {
            fs::path link = r / "Templates" / entry.path().filename();
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(entry.path(), link, ec);
        }
        engine::Resources::SetRoot(r);
        return r;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    const fs::path root = ContentRoot();
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(root / "Scenes" / "Fuzz.json", text);
    fuzz::WriteFile(root / "Templates" / "Fuzz.json", text);
    engine::Templates::ClearCache();

    engine::World world;
    world.SuspendLifecycle();
    {
        engine::Scene scene("Fuzz");
        std::string error;
        const bool built = engine::ObjectReader::BuildScene("Fuzz", scene, error);
        if (!built && error.empty()) std::abort();
        world.DestroySceneObjects(scene);
    }
    {
        engine::Scene scene("FuzzTemplate");
        std::string error;
        engine::Object* object = engine::Templates::Build("Fuzz", nullptr, &scene, error);
        if (!object && error.empty()) std::abort();
        world.DestroySceneObjects(scene);
    }
    world.ResumeLifecycle();
    return 0;
}
