// Frame cost of the real street against an empty frame, offscreen at 720x1280:
// the shipped MAP_Homeless scene and balance, seen through the shipped camera
// rig over where the player starts, rendered by the GL device each frame.
// Set UPTOWN_BENCH_SCREENSHOT=file.png to keep a picture of the street frame.
// Run it from its build folder, which finds the content as the tests do.
#include "GameBenchMain.h"
#include "game/camera/FollowCameraController.h"
#include "game/core/Signals.h"
#include "game/facilities/FacilityZone.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/units/Unit.h"
#include "support/GameTestConfigs.h"
#include "support/GameTestWorld.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Templates.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/render/gl/Screenshot.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Street;

struct Bench {
    std::unique_ptr<Window> window;
    // Made here, then handed to the street's World; the pointer stays good
    // while the street lives.
    std::unique_ptr<GlRenderDevice> owned;
    GlRenderDevice* device = nullptr;
    std::unique_ptr<Street> street;
    double emptyMs = 0.0, streetMs = 0.0, streetCpuMs = 0.0;
    uint32_t streetCalls = 0;
    uint64_t streetTriangles = 0;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Each frame is drawn, finished and presented, so the time is the whole
// frame's, the rasteriser's threads included. The median frame is reported:
// other work on the machine makes single frames slow, not the median.
double RunFrames(benchmark::State& state, const std::function<void(int)>& frame,
                 double* cpuMs = nullptr) {
    Bench& b = Shared();
    std::vector<double> times, cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        frame(static_cast<int>(times.size()));
        b.device->Finish();
        b.window->Present();
        cpu.push_back(ThreadCpuMs() - cpuStart);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (times.empty()) return 0.0;
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double wall = median(times);
    state.counters["median_ms"] = wall;
    state.counters["cpu_median_ms"] = median(cpu);
    state.counters["draw_calls"] = b.device->Stats().DrawCalls;
    state.counters["triangles"] = static_cast<double>(b.device->Stats().Triangles);
    if (cpuMs) *cpuMs = median(cpu);
    return wall;
}

void BM_EmptyFrame(benchmark::State& state) {
    RenderFrame frame;
    frame.ViewCamera.Viewport = {720, 1280};
    Shared().emptyMs = RunFrames(state, [&](int) { Shared().device->Render(frame); });
}

// What the rasteriser charges per triangle: 4,000 small lit triangles (the
// tops, or the bottoms, of 2,000 boxes in one mesh) seen from above. Back
// faces are dropped early; faces that show are set up one by one.
void BM_Triangles(benchmark::State& state) {
    const bool front = state.range(0) != 0;
    static const Mesh tops = [] {
        const Mesh box = MeshBuilder::Box({0.42f, 0.1f, 0.22f});
        std::vector<MeshPart> parts;
        for (int i = 0; i < 2000; ++i) {
            const glm::vec3 at(-9.0f + static_cast<float>(i % 40) * 0.46f, 0.05f,
                               -30.0f + static_cast<float>(i / 40) * 0.4f);
            parts.push_back({&box, glm::translate(glm::mat4(1.0f), at)});
        }
        return MeshBuilder::Merge(parts);
    }();
    Mesh faces = tops;
    std::vector<uint32_t> kept;
    for (size_t t = 0; t < faces.Indices.size(); t += 3) {
        const float y = faces.Normals[faces.Indices[t]].y;
        if (front ? y > 0.5f : y < -0.5f)
            kept.insert(kept.end(), {faces.Indices[t], faces.Indices[t + 1], faces.Indices[t + 2]});
    }
    faces.Indices = std::move(kept);
    faces.MarkChanged();
    const Material material(ShaderKind::Lit, Color::Hex(0x6DBE6A));
    RenderFrame frame;
    frame.ViewCamera.Viewport = {720, 1280};
    frame.ViewCamera.FieldOfView = 50.0f;
    frame.ViewCamera.Position = {0.0f, 27.0f, -1.0f};
    frame.ViewCamera.LookAt({0.0f, 0.0f, -22.0f});
    frame.Draw(faces, &material, glm::mat4(1.0f));
    RunFrames(state, [&](int) { Shared().device->Render(frame); });
}

// The street as the game loads it: its scene and balance, physics and
// tweens, the camera rig over the player (or the first zone); each frame steps the World and its
// render phase draws through the GL device.
class Street {
public:
    Street() {
        auto configs = game::testing::ShippedConfigsService();
        game::testing::GameTestOptions options;
        options.seed = 1;
        options.physics = true;
        options.tweens = true;
        options.scenes = true;
        options.logLevel = LogLevel::Warning;
        options.configs = std::const_pointer_cast<game::Configs>(configs->All());
        options.configsService = configs;
        options.startSink = false;
        options.bind = [](Context& c) {
            c.Bind<game::PlayerEnterenNewMapButtonSignal>().ToSingleton().CrossContext();
        };
        _run = std::make_unique<game::testing::GameTestWorld>(std::move(options));
        Input::SetScreenSize({720.0f, 1280.0f});
        RenderSystem::Install(_run->world, std::move(Shared().owned));
        _run->world.scenes().LoadScene("MAP_Homeless");
        _run->Step(2);
        Object* rig = Templates::Instantiate("CameraRig");
        _run->Step(2);
        if (auto* follow = rig ? rig->GetComponent<game::FollowCameraController>() : nullptr)
            follow->LookAtPoint(PlayerPosition());
        // A second of street life before the frames are counted.
        _run->Step(60);
    }
    void Frame() { _run->Step(1); }

private:
    glm::vec3 PlayerPosition() const {
        for (game::Unit* u : _run->world.FindAll<game::Unit>()) {
            if (u->UnitType() == game::eUnit::Player) return u->transform().position();
        }
        // Before a game starts there is no player: the street's first zone is
        // where the player begins.
        if (auto* zone = _run->world.FindFirst<game::FacilityZone>())
            return zone->transform().position();
        return glm::vec3(0.0f);
    }
    std::unique_ptr<game::testing::GameTestWorld> _run;
};

void BM_Street(benchmark::State& state) {
    Bench& b = Shared();
    if (!b.street) b.street = std::make_unique<Street>();
    Street& street = *b.street;
    b.streetMs = RunFrames(
        state, [&](int) { street.Frame(); }, &b.streetCpuMs);
    b.streetCalls = b.device->Stats().DrawCalls;
    if (b.streetCalls == 0)
        state.SkipWithError("the street did not load (run from the build folder)");
    b.streetTriangles = b.device->Stats().Triangles;
    if (const char* path = std::getenv("UPTOWN_BENCH_SCREENSHOT")) {
        street.Frame();
        Screenshot::Save(path, {720, 1280});
    }
}

}  // namespace

int main(int argc, char** argv) {
    game::RegisterGameComponents(FieldRegistry::Get());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.Offscreen = true;
    options.VSync = false;
    options.Resizable = false;
    std::string error;
    Bench& b = Shared();
    b.window = Window::Create(options, &error);
    if (!b.window || !(b.owned = GlRenderDevice::Create())) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    b.device = b.owned.get();
    benchmark::RegisterBenchmark("BM_EmptyFrame", BM_EmptyFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Street", BM_Street)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Triangles/facing_away", BM_Triangles)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Triangles/facing_camera", BM_Triangles)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (b.emptyMs > 0.0 && b.streetMs > 0.0) {
        std::printf(
            "median frame: street %.2f ms (main-thread CPU %.2f ms), empty %.2f ms, %.2fx; "
            "%u draw calls, %llu triangles\n",
            b.streetMs, b.streetCpuMs, b.emptyMs, b.streetMs / b.emptyMs, b.streetCalls,
            static_cast<unsigned long long>(b.streetTriangles));
    }
    b.street.reset();
    b.owned.reset();
    b.window.reset();
    return 0;
}
