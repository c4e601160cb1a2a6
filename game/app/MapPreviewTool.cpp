/*
 * Boots the game in an offscreen window on a made-up save, waits for the wanted map's scene, aims
 * the camera and turns one captured frame into a PNG. Render drives it all: ArrivalSave feeds the
 * in-memory store, a per-frame callback moves from waiting to settling to capturing, and
 * CapturePass holds the pixels whose arrival ends the run. Shrink then averages them down to the
 * final size. ParseMap and CanWrite stand apart, checking a map name and an output path without
 * starting a world.
 */
#include "game/app/MapPreviewTool.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/App.h"
#include "engine/platform/Window.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/UISystem.h"
#include "game/app/RunEnvironment.h"
#include "game/camera/FollowCameraController.h"
#include "game/core/SceneIds.h"
#include "game/model/MapsModel.h"
#include "game/model/config/Configs.h"
#include "game/model/config/ConfigsServiceBase.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace game {

namespace {

constexpr int kSamples = 2;  // per axis: each pixel is the mean of 2 x 2
// Each channel is kept in steps of this much: flat-shaded scenery shows no
// difference, and the file is far smaller.
constexpr int kLevelStep = 8;
// The callback returns this as the length of each frame, so game time does not depend on drawing
// speed and 60 settle frames make one second.
constexpr double kStep = 1.0 / 60.0;
// Boot and map load take well under this many frames; a run that gets no
// further has failed.
constexpr int kMaxFrames = 1200;
// Once the map is in, a second of life (walkers out, stacks filled) before
// the camera is placed, and two frames for it to stand.
constexpr int kSettleFrames = 60;
constexpr int kCameraFrames = 2;

// The order matters: ArrivalSave walks it as the order of play and stops at the first map whose
// enum value exceeds the target's.
constexpr eMap kMaps[] = {eMap::Beggar, eMap::Flats, eMap::Mansion};

// A save that stands on `map` as a player arrives there: the maps before it
// seen, their level reached, every tutorial step done (so no step moves the
// camera), consent given.
engine::SettingsMap ArrivalSave(eMap map, const MapsConfig& maps) {
    nlohmann::json loaded = nlohmann::json::array();
    // Ends as the level that opened `map`: 1 for the first map, and for Mansion the
    // LevelForNextMap of Flats, which overwrites that of Beggar. A map without configuration
    // leaves the level as it was.
    int level = 1;
    for (eMap m : kMaps) {
        if (static_cast<int>(m) > static_cast<int>(map)) break;
        loaded.push_back(static_cast<int>(m));
        if (m != map) {
            if (const MapInfo* info = maps.GetMapInfo(m)) level = info->LevelForNextMap;
        }
    }
    nlohmann::json steps = nlohmann::json::array();
    // Counts on the step values running from 0 without gaps up to this last one; a step added
    // after it would not be marked done, and the bound would have to move.
    for (int s = 0; s <= static_cast<int>(eTutorialSteps::s3_mansion_new_area); ++s)
        steps.push_back(s);
    const nlohmann::json mapsSave = {{"CurrentMap", static_cast<int>(map)},
                                     {"LoadedeMaps", loaded},
                                     {"Facilities", nlohmann::json::array()},
                                     {"FreshSave", false}};
    const nlohmann::json progression = {
        {"CurrentPlayerXp", 0.0}, {"CurrentPlayerLevel", level}, {"FreshSave", false}};
    const nlohmann::json tutorial = {{"CompletedSteps", steps}, {"FreshSave", false}};
    // Each model's record is stored as JSON text inside a string, hence dump(), while consent is a
    // plain integer.
    return {
        {"GameplayCore.MapsModelSave", mapsSave.dump()},
        {"GameplayCore.ProgressionModelSave", progression.dump()},
        {"GameplayCore.TutorialModelSave", tutorial.dump()},
        {"consent_trigger", int64_t{1}},
    };
}

// Draws the camera's frame once more, without the screen overlay, into a
// target of its own and keeps the pixels.
class CapturePass : public engine::RenderPass {
public:
    explicit CapturePass(glm::ivec2 size)
        : _target(engine::RenderTargetDescription{size.x, size.y, true}, "MapPreview") {
        // Runs after the normal rendering, when the frame handed to Execute can be drawn a second
        // time.
        Event = engine::RenderPassEvent::AfterRendering;
    }
    void Execute(const engine::RenderFrame& frame, engine::IRenderDevice& device,
                 engine::ShaderGlobals&) override {
        // The changes go into a copy, so the frame the renderer passed in keeps its own overlay,
        // target and viewport.
        engine::RenderFrame copy = frame;
        copy.Overlay.clear();
        copy.Target = &_target;
        copy.ClearBeforeDrawing = true;
        // The viewport has to match the target, or the picture would be drawn for the window's
        // dimensions instead.
        copy.ViewCamera.Viewport = glm::ivec2(_target.Width(), _target.Height());
        device.Render(copy);
        // Filling this is also the stop signal: the run's callback ends the run once it sees
        // pixels.
        _pixels = device.ReadPixels(_target);
    }
    const std::optional<engine::Image>& Pixels() const { return _pixels; }

private:
    engine::RenderTarget _target;
    std::optional<engine::Image> _pixels;
};

// The mean of each factor x factor block, opaque.
engine::Image Shrink(const engine::Image& big, int factor) {
    // Whole blocks only: columns or rows left over when the size is not a multiple of `factor` are
    // dropped.
    const int w = big.Width() / factor, h = big.Height() / factor;
    engine::Image small(w, h);
    const std::vector<uint8_t>& in = big.Bytes();
    std::vector<uint8_t>& out = small.Bytes();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy) {
                    for (int dx = 0; dx < factor; ++dx) {
                        // Four bytes a pixel, rows one after another; `c` then picks red, green or
                        // blue, and the alpha of the source is ignored.
                        const size_t at =
                            (static_cast<size_t>(y * factor + dy) * big.Width() + x * factor + dx) *
                            4;
                        sum += in[at + c];
                    }
                }
                // Adding half the divisor rounds to nearest: with factor 2, a sum of 10 gives (10
                // + 2) / 4 = 3, where plain division would give 2.
                const int mean = (sum + factor * factor / 2) / (factor * factor);
                // Rounds to the nearest multiple of 8: 99 becomes 103 / 8 * 8 = 96 and 100 becomes
                // 104. A mean of 255 would become 256, which does not fit a byte, so the result is
                // capped at 255.
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>(
                    std::min(255, (mean + kLevelStep / 2) / kLevelStep * kLevelStep));
            }
            out[(static_cast<size_t>(y) * w + x) * 4 + 3] = 255;
        }
    }
    return small;
}

bool MapSceneLoaded(engine::World& world, eMap map) {
    // The scene enum's values are compared with hashes of scene names, so a loaded scene is
    // recognised by its name's hash.
    const int32_t id = static_cast<int32_t>(MapsModel::GetSceneForMap(map));
    for (engine::Scene* scene : world.scenes().loadedScenes()) {
        if (Scenes::SceneHash(scene->name()) == id) return true;
    }
    return false;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool MapPreviewTool::ParseMap(const std::string& text, eMap& out, std::string& error) {
    for (eMap map : kMaps) {
        if (Lower(text) == Lower(ToString(map))) {
            out = map;
            return true;
        }
    }
    error = "unknown map '" + text + "' (the maps are Beggar, Flats and Mansion)";
    return false;
}

bool MapPreviewTool::CanWrite(const std::filesystem::path& out, std::string& error) {
    std::error_code ec;
    // The comma expression sets the message and then yields false as the result.
    if (out.empty()) return error = "no file name given", false;
    if (std::filesystem::is_directory(out, ec))
        return error = "'" + out.string() + "' is a folder", false;
    std::filesystem::path scratch = out;
    // The same scratch name that Render writes to, so the probe tests the very path needed later.
    // An existing file at `out` is not touched, but a leftover .part file is emptied and removed.
    scratch += ".part";
    std::FILE* probe = std::fopen(scratch.c_str(), "wb");
    if (!probe) {
        error = "cannot write '" + out.string() + "': " + std::strerror(errno);
        return false;
    }
    std::fclose(probe);
    std::filesystem::remove(scratch, ec);
    return true;
}

int MapPreviewTool::Render(eMap map, const std::filesystem::path& out) {
    // `info` points into this object's data and is used until the run ends, so `configs` has to
    // stay alive for the whole function.
    const ConfigsServiceBase configs;
    const MapInfo* info = configs.All() ? configs.All()->Maps.GetMapInfo(map) : nullptr;
    if (!info) {
        engine::Log::Error("no preview drawn: the configuration does not read",
                           configs.error().empty() ? "" : ": ", configs.error());
        return 1;
    }
    // Window and capture are both 864 x 608, twice the preview on each axis, and Shrink brings
    // them back to 432 x 304.
    const glm::ivec2 size(PreviewWidth * kSamples, PreviewHeight * kSamples);
    engine::WindowOptions options;
    options.Width = size.x;
    options.Height = size.y;
    options.Offscreen = true;
    options.VSync = false;
    options.Resizable = false;
    std::string error;
    auto window = engine::Window::Create(options, &error);
    if (!window) {
        engine::Log::Error("no preview drawn: no window: ", error);
        return 1;
    }

    // A fixed seed starts the engine's random numbers from the same state for each preview.
    engine::Random::Seed(1);
    auto store =
        std::make_shared<engine::MemorySettingsStore>(ArrivalSave(map, configs.All()->Maps));
    // Declared outside the block so that the picture outlives the world, the renderer and the
    // capture pass, which all end with it.
    std::optional<engine::Image> pixels;
    {
        engine::World world;
        // The two nulls become a recording sink and a fake opener, so the preview run sends no
        // analytics and opens no web address.
        world.Own(std::make_unique<RunEnvironment>(store, nullptr, nullptr));
        world.scenes().SetBuilder(engine::ObjectReader::BuildScene);
        world.scenes().onLoadFailed = [&world](const std::string& message) { world.Fail(message); };
        // The hook holds its own share of the store, which therefore lives as long as the hook
        // does.
        world.AddHook(engine::Phase::EndOfFrame, [store] { store->CommitFrame(); });
        engine::Input::SetScreenSize(glm::vec2(size));
        engine::InputSystem::Install(world);
        engine::UISystem::Install(world);
        auto device = engine::GlRenderDevice::Create();
        if (!device) {
            engine::Log::Error("no preview drawn: no GL renderer could be made");
            return 1;
        }
        engine::RenderSystem& render = engine::RenderSystem::Install(world, std::move(device));
        // Declared after the world, so it is destroyed first, while the renderer installed there
        // still exists.
        CapturePass capture(size);
        world.scenes().LoadScene("Main_Loader");

        // `settled` is the frame on which the map was first seen loaded, with -1 for not yet; the
        // later steps count from it.
        int frame = 0, settled = -1;
        bool placed = false;
        engine::RunLimits limits;
        limits.frames = kMaxFrames;
        engine::App app(world);
        // Called once per frame: a negative result ends the run, any other is the time step. If
        // the map is seen on frame 100, the camera is placed on frame 160 and the capture pass is
        // added on frame 162.
        app.Run(limits, [&]() -> double {
            if (capture.Pixels()) return -1.0;
            ++frame;
            if (settled < 0 && MapSceneLoaded(world, map)) settled = frame;
            if (settled >= 0 && !placed && frame >= settled + kSettleFrames) {
                auto* camera = world.FindFirst<FollowCameraController>();
                // Without a camera controller there is nothing to aim, so the run ends with no
                // pixels and Render reports failure below.
                if (!camera) return -1.0;
                // A focus shot holds the camera: nothing follows the player.
                camera->Focus(info->FirstTimeMapOverviewPosition, 0.0f);
                camera->SetZoom(info->FirstTimeMapOverviewZoom);
                placed = true;
            }
            // Equality rather than >= makes this true on a single frame, so the pass is added
            // once.
            if (placed && frame == settled + kSettleFrames + kCameraFrames)
                render.AddPass(&capture);
            return kStep;
        });
        // The renderer was given a pointer to a local, so it must let go of it before `capture`
        // goes out of scope.
        render.RemovePass(&capture);
        pixels = capture.Pixels();
    }
    // One test for several outcomes: the frame limit ran out, no camera was found, or the
    // read-back gave nothing.
    if (!pixels || pixels->Empty()) {
        engine::Log::Error("no preview drawn: ", ToString(map), " did not load");
        return 1;
    }
    // Written beside the file and moved over it, so a failed write leaves
    // the old picture whole.
    std::filesystem::path scratch = out;
    // Staying in the same folder keeps the later rename on one file system, where it can replace
    // the old picture in one step.
    scratch += ".part";
    std::error_code ec;
    if (!Shrink(*pixels, kSamples).SavePng(scratch.string(), true)) {
        std::filesystem::remove(scratch, ec);
        engine::Log::Error("no preview written: cannot write ", out.string());
        return 1;
    }
    std::filesystem::rename(scratch, out, ec);
    if (ec) {
        std::filesystem::remove(scratch, ec);
        engine::Log::Error("no preview written: cannot replace ", out.string(), ": ", ec.message());
        return 1;
    }
    engine::Log::Info("preview of ", ToString(map), " written: ", out.string());
    return 0;
}

}  // namespace game
