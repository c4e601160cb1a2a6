// Frame cost of the busiest map against an empty frame, offscreen at 720x1280.
// Set UPTOWN_BENCH_SCREENSHOT=file.png to keep a picture of the busy frame.
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/PileMesh.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/render/gl/Screenshot.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>

using namespace engine;

namespace {

glm::mat4 Place(glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), float yaw = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, size);
}

// The follow camera's view of the middle of the map.
void PlaceCamera(Camera& camera) {
    camera.Viewport = {720, 1280};
    camera.FieldOfView = 50.0f;
    const glm::vec3 focus(0.0f, 0.0f, -22.0f);
    const float pitch = glm::radians(52.0f), zoom = 34.0f;
    camera.Position = focus + glm::vec3(0.0f, std::sin(pitch), std::cos(pitch)) * zoom;
    camera.LookAt(focus);
}

// The parts of the busy map, to see what each one costs.
// kInstancedStack draws the stack as 2,000 instances instead of its pile mesh.
enum Part : unsigned {
    kStatic = 1,
    kUnits = 2,
    kStack = 4,
    kZones = 8,
    kHud = 16,
    kAll = 31,
    kInstancedStack = 32
};

// A mansion-sized map: lawn, paths, nine production buildings, garage, vault,
// trees, lamps, fences and benches, baked into static meshes, plus the
// things that move: units, props, a 2,000-bundle money stack (baked as a pile
// without its hidden faces), zones, a trail, sparks and a HUD of 200 quads
// with their labels.
class BusyMap {
public:
    BusyMap() {
        // The facet counts the maps' props and people are made with.
        _cube = MeshBuilder::Box();
        _rounded = MeshBuilder::RoundedBox(glm::vec3(1.0f), 0.12f, 1);
        _cylinder = MeshBuilder::Cylinder(0.5f, 1.0f, 6);
        _cone = MeshBuilder::Cone(0.5f, 1.0f, 6);
        _ball = MeshBuilder::Sphere(0.5f, 0);
        _body = MeshBuilder::Capsule(0.32f, 1.2f, 8, 1);
        _head = MeshBuilder::Sphere(0.26f, 1);
        _bundle = MeshBuilder::Box({0.42f, 0.1f, 0.22f});
        BuildStatic();
        _staticMaterial = Material(ShaderKind::Lit);
        _unitMaterials = {Material(ShaderKind::Lit, Color::Hex(0xF2B544)),
                          Material(ShaderKind::Lit, Color::Hex(0x5B8BD9)),
                          Material(ShaderKind::Lit, Color::Hex(0xE07A5F))};
        _skin = Material(ShaderKind::Lit, Color::Hex(0xF6D1A8));
        _money = Material(ShaderKind::Lit, Color::Hex(0x6DBE6A));
        _prop = Material(ShaderKind::Lit, Color::Hex(0xF7E1E8));
        _trail.Shader = ShaderKind::Line;
        _trail.Blend = BlendMode::Alpha;
        _trail.Color = Color::Hex(0xFFFFFF, 0.8f);
        _trail.MainTexture = Texture::SoftEdge();
        BuildStack();
    }

    size_t StaticParts() const { return _parts; }

    void Fill(RenderFrame& frame, float time, unsigned parts = kAll) {
        frame.Clear();
        frame.ClearColor = Color::Hex(0xBFE3E8);
        PlaceCamera(frame.ViewCamera);

        if (parts & kStatic) {
            for (const Mesh& cell : _static) frame.Draw(cell, &_staticMaterial, glm::mat4(1.0f));
        }
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
        // Fifteen walking units (body and head each), each with its shadow.
        for (int i = 0; i < (parts & kUnits ? 15 : 0); ++i) {
            const float a = time * 0.7f + static_cast<float>(i);
            const glm::vec3 p(std::sin(a) * 9.0f + spread(rng) * 2.0f, 0.0f,
                              -22.0f + std::cos(a * 0.8f) * 14.0f);
            frame.Draw(_body, &_unitMaterials[i % 3], Place(p + glm::vec3(0.0f, 0.6f, 0.0f)));
            frame.Draw(_head, &_skin, Place(p + glm::vec3(0.0f, 1.45f, 0.0f)));
            frame.DrawShadow(p, 0.55f);
        }
        // Carried and stored props: cakes and boxes.
        for (int i = 0; i < 20; ++i) {
            const glm::vec3 p(-12.0f + static_cast<float>(i % 10) * 0.7f,
                              0.9f + static_cast<float>(i / 10) * 0.4f, -8.0f);
            frame.Draw(i % 2 ? _cylinder : _rounded, &_prop,
                       Place(p, glm::vec3(0.45f, 0.3f, 0.45f)));
        }
        if (parts & kInstancedStack) {
            frame.DrawInstanced(_bundle, &_money, _stackMatrices, _stackColors);
        } else if (parts & kStack) {
            frame.Draw(_pile, &_money, glm::mat4(1.0f));
        }
        for (int row = 0; row < (parts & kZones ? 3 : 0); ++row) {
            for (int col = 0; col < 3; ++col) {
                const glm::vec3 zone(-9.0f + static_cast<float>(col) * 9.0f, 0.0f,
                                     -10.0f - static_cast<float>(row) * 14.0f);
                frame.DrawRoundedRect(zone + glm::vec3(0.0f, 0.0f, 4.2f), {3.2f, 2.2f}, 0.5f, 0.12f,
                                      Color::Hex(0xFFFFFF, 0.85f));
                frame.DrawRing(zone + glm::vec3(2.8f, 0.0f, 4.2f), 0.9f, 0.12f,
                               Color::Hex(0xFFE08A, 0.9f));
                frame
                    .DrawRing(zone + glm::vec3(-2.8f, 0.0f, 4.2f), 0.9f, 0.3f,
                              Color::Hex(0x6DBE6A, 0.35f))
                    .Filled = true;
            }
        }
        std::vector<glm::vec3> path;
        for (int i = 0; i < 40; ++i)
            path.push_back({std::sin(static_cast<float>(i) * 0.25f) * 3.0f, 0.05f,
                            -6.0f - static_cast<float>(i) * 0.5f});
        frame.DrawLine(path, 0.35f, Color::White, &_trail);
        ParticleDraw& sparks = frame.Particles.emplace_back();
        for (int i = 0; i < 120; ++i) {
            const float a = static_cast<float>(i) * 0.52f + time;
            sparks.Particles.push_back(
                {{std::cos(a) * 1.5f, 0.5f + std::fmod(static_cast<float>(i) * 0.13f + time, 3.0f),
                  -20.0f + std::sin(a) * 1.5f},
                 0.25f,
                 Color::Hex(0xFFD36E, 0.8f)});
        }
        if (parts & kHud) FillHud(frame);
    }

private:
    void Add(const Mesh& mesh, const glm::mat4& m, uint32_t rgb) {
        _partList.push_back({&mesh, m, Color::Hex(rgb)});
    }

    void Building(glm::vec3 at, uint32_t roof) {
        Add(_rounded, Place(at + glm::vec3(0.0f, 1.4f, 0.0f), {5.0f, 2.8f, 3.6f}), 0xF4E3C3);
        Add(_cube, Place(at + glm::vec3(0.0f, 2.95f, 0.0f), {5.4f, 0.3f, 4.0f}), roof);
        Add(_cube, Place(at + glm::vec3(0.0f, 3.4f, 0.0f), {3.6f, 0.6f, 2.6f}), roof);
        Add(_cube, Place(at + glm::vec3(0.0f, 0.8f, 1.82f), {1.2f, 1.6f, 0.1f}), 0x8A5A3B);
        for (float x : {-1.7f, 1.7f})
            Add(_cube, Place(at + glm::vec3(x, 1.7f, 1.82f), {0.9f, 0.8f, 0.08f}), 0x9ED3E0);
        Add(_cylinder, Place(at + glm::vec3(1.6f, 3.9f, -0.8f), {0.5f, 1.2f, 0.5f}), 0x9A6A55);
        Add(_cube, Place(at + glm::vec3(0.0f, 0.05f, 3.0f), {4.0f, 0.1f, 2.4f}), 0xE8D3A8);
        for (float x : {-2.2f, 2.2f})
            Add(_cylinder, Place(at + glm::vec3(x, 0.6f, 2.2f), {0.35f, 1.2f, 0.35f}), 0xFFF6E6);
        Add(_cube, Place(at + glm::vec3(-3.4f, 0.5f, 0.0f), {0.8f, 1.0f, 0.8f}), 0x7C8A96);
    }

    void Tree(glm::vec3 at, float height) {
        Add(_cylinder,
            Place(at + glm::vec3(0.0f, height * 0.25f, 0.0f), {0.3f, height * 0.5f, 0.3f}),
            0x8A5A3B);
        Add(_ball, Place(at + glm::vec3(0.0f, height * 0.7f, 0.0f), glm::vec3(height * 0.6f)),
            0x5E9E4E);
        Add(_cone, Place(at + glm::vec3(0.0f, height * 1.05f, 0.0f), glm::vec3(height * 0.4f)),
            0x6FB05C);
    }

    void BuildStatic() {
        Add(_cube, Place({0.0f, -0.05f, -25.0f}, {34.0f, 0.1f, 64.0f}), 0x8CC084);
        Add(_cube, Place({0.0f, 0.01f, -25.0f}, {4.0f, 0.02f, 62.0f}), 0xE8D3A8);
        for (int row = 0; row < 4; ++row)
            Add(_cube,
                Place({0.0f, 0.012f, -4.0f - static_cast<float>(row) * 14.0f},
                      {30.0f, 0.02f, 2.5f}),
                0xE8D3A8);
        const uint32_t roofs[] = {0xC8553D, 0x3E8E91, 0xE9A23B};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                Building({-9.0f + static_cast<float>(col) * 9.0f, 0.0f,
                          -10.0f - static_cast<float>(row) * 14.0f},
                         roofs[row]);
        }
        // Garage and vault at the far end, kitchen and bedroom near the start.
        Add(_rounded, Place({-8.0f, 1.5f, -52.0f}, {7.0f, 3.0f, 5.0f}), 0x9AA0A8);
        Add(_cube, Place({-8.0f, 1.2f, -49.45f}, {5.0f, 2.4f, 0.1f}), 0x6B7280);
        Add(_rounded, Place({8.0f, 1.6f, -52.0f}, {5.0f, 3.2f, 5.0f}), 0x6B7280);
        Add(_cylinder,
            Place({8.0f, 1.6f, -49.4f}, {1.8f, 0.2f, 1.8f}) *
                glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {1, 0, 0}),
            0xD4AF37);
        for (float x : {-9.0f, 9.0f}) {
            Add(_rounded, Place({x, 1.2f, 2.0f}, {6.0f, 2.4f, 4.0f}), 0xF7E1C8);
            Add(_cube, Place({x, 2.55f, 2.0f}, {6.4f, 0.3f, 4.4f}), 0xB5654A);
        }
        Add(_cylinder, Place({0.0f, 0.08f, -30.0f}, {5.0f, 0.16f, 5.0f}), 0x6EC6D9);
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> jitter(-0.6f, 0.6f);
        for (int i = 0; i < 28; ++i) {
            const float side = i % 2 ? 15.0f : -15.0f;
            Tree({side + jitter(rng), 0.0f, 4.0f - static_cast<float>(i / 2) * 4.3f + jitter(rng)},
                 2.4f + jitter(rng));
        }
        for (int i = 0; i < 24; ++i) {
            const float z = 3.0f - static_cast<float>(i) * 2.5f;
            for (float x : {-2.6f, 2.6f}) {
                if (i % 3 == 0) {
                    Add(_cylinder, Place({x, 1.2f, z}, {0.12f, 2.4f, 0.12f}), 0x4A4E57);
                    Add(_ball, Place({x, 2.5f, z}, glm::vec3(0.35f)), 0xFFF1B8);
                }
            }
        }
        // Fences along both long sides and the far end (long pieces, as the walls are).
        for (int i = 0; i < 30; ++i) {
            const float z = 5.0f - static_cast<float>(i) * 2.0f;
            for (float x : {-16.8f, 16.8f}) {
                Add(_cube, Place({x, 0.5f, z}, {0.15f, 1.0f, 0.15f}), 0xFFF6E6);
                Add(_cube, Place({x, 0.75f, z - 1.0f}, {0.08f, 0.12f, 2.0f}), 0xFFF6E6);
            }
        }
        for (int i = 0; i < 12; ++i) {
            const glm::vec3 at(-12.0f + static_cast<float>(i % 4) * 8.0f, 0.0f,
                               -3.0f - static_cast<float>(i / 4) * 14.0f);
            Add(_cube, Place(at + glm::vec3(0.0f, 0.45f, 0.0f), {1.6f, 0.12f, 0.5f}), 0xB5793F);
            Add(_cube, Place(at + glm::vec3(0.0f, 0.2f, 0.0f), {1.4f, 0.4f, 0.1f}), 0x4A4E57);
            Add(_cylinder, Place(at + glm::vec3(1.4f, 0.35f, 0.0f), {0.4f, 0.7f, 0.4f}), 0x5E7F5A);
        }
        _parts = _partList.size();
        // Merged per 12 m cell of the ground, so the cells out of view are culled.
        _static = MeshBuilder::MergeByCell(_partList, 12.0f);
        _partList.clear();
    }

    void BuildStack() {
        // One storage stack in the middle of the view: ten piles of ten layers
        // of twenty bundles, each bundle a shade apart so the piles read.
        for (int i = 0; i < 2000; ++i) {
            const int pile = i / 200, layer = (i % 200) / 20, slot = i % 20;
            const glm::vec3 p(
                -4.4f + static_cast<float>(pile % 5) * 2.0f + static_cast<float>(slot % 4) * 0.46f,
                0.05f + static_cast<float>(layer) * 0.105f,
                -17.0f + static_cast<float>(pile / 5) * 1.6f +
                    static_cast<float>(slot / 4) * 0.26f);
            const float shade = 0.9f + 0.1f * static_cast<float>((i * 7) % 5) / 4.0f;
            _stack.push_back({{slot % 4 + (pile % 5) * 5, layer, slot / 4 + (pile / 5) * 6},
                              Place(p, glm::vec3(1.0f), static_cast<float>(slot % 3) * 0.04f),
                              {shade, shade, shade, 1.0f}});
        }
        _pile = PileMesh::Build(_bundle, _stack);
        for (const PileCell& cell : _stack) {
            _stackMatrices.push_back(cell.Transform);
            _stackColors.push_back(cell.Tint);
        }
    }

    // World signs first, then the HUD over them: 200 quads and their labels.
    void FillHud(RenderFrame& frame) {
        int quads = 0;
        const Camera& camera = frame.ViewCamera;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const glm::vec3 zone(-9.0f + static_cast<float>(col) * 9.0f, 4.8f,
                                     -10.0f - static_cast<float>(row) * 14.0f);
                const glm::vec3 s = camera.WorldToScreenPoint(zone);
                frame.DrawQuad({s.x - 80, s.y - 36}, {160, 72}, Color::Hex(0xFFF6E6, 0.95f))
                    .CornerRadius = 14;
                frame.DrawText("LVL " + std::to_string(row * 3 + col + 2), {s.x, s.y - 30}, 26,
                               Color::Hex(0x3B2F2A), TextAlign::Center);
                frame.DrawQuad({s.x - 64, s.y + 6}, {128, 18}, Color::Hex(0xD8CFC0)).CornerRadius =
                    9;
                OverlayQuad& bar =
                    frame.DrawQuad({s.x - 64, s.y + 6}, {128, 18}, Color::Hex(0xE9A23B));
                bar.Fill = FillMethod::Horizontal;
                bar.FillAmount = 0.2f + 0.08f * static_cast<float>(row * 3 + col);
                bar.CornerRadius = 9;
                frame
                    .DrawText("$" + std::to_string(150 * (row + 1)) + "K", {s.x, s.y + 2}, 20,
                              Color::White, TextAlign::Center)
                    .OutlineWidth = 2;
                quads += 3;
            }
        }
        const glm::vec4 panel = Color::Hex(0x3B2F2A, 0.82f);
        frame.DrawQuad({20, 40}, {300, 70}, panel).CornerRadius = 35;
        frame.DrawText("$12.4M", {90, 52}, 44, Color::White);
        frame.DrawQuad({400, 40}, {300, 70}, panel).CornerRadius = 35;
        frame.DrawText("LVL 14", {430, 58}, 34, Color::Hex(0xFFE08A));
        frame.DrawQuad({560, 62}, {120, 26}, Color::Hex(0x6B5A50)).CornerRadius = 13;
        OverlayQuad& xp = frame.DrawQuad({560, 62}, {120, 26}, Color::Hex(0x8BD46E));
        xp.Fill = FillMethod::Horizontal;
        xp.FillAmount = 0.62f;
        xp.CornerRadius = 13;
        quads += 5;
        const char* needs[] = {"Happy", "Fed"};
        for (int i = 0; i < 2; ++i) {
            frame.DrawQuad({20.0f + static_cast<float>(i) * 160.0f, 130}, {140, 56}, panel)
                .CornerRadius = 16;
            OverlayQuad& cell = frame.DrawQuad({30.0f + static_cast<float>(i) * 160.0f, 140},
                                               {36, 36}, Color::Hex(i ? 0xE9A23B : 0x6DBE6A));
            cell.Fill = FillMethod::Radial;
            cell.FillAmount = i ? 0.35f : 0.8f;
            cell.CornerRadius = 18;
            frame.DrawText(needs[i], {74.0f + static_cast<float>(i) * 160.0f, 146}, 22,
                           Color::White);
            quads += 2;
        }
        frame.DrawQuad({230, 1160}, {260, 80}, Color::Hex(0x6DBE6A)).CornerRadius = 40;
        frame.DrawText("UPGRADE", {360, 1182}, 34, Color::White, TextAlign::Center).OutlineWidth =
            2;
        ++quads;
        // The rest: a panel of facility cells, a label in every fourth.
        const int cells = 200 - ++quads;
        frame
            .DrawQuad({440, 200}, {270, 20.0f + static_cast<float>((cells + 7) / 8) * 12.0f}, panel)
            .CornerRadius = 12;
        for (int k = 0; quads < 200; ++k, ++quads) {
            const glm::vec2 at(450.0f + static_cast<float>(k % 8) * 32.0f,
                               210.0f + static_cast<float>(k / 8) * 12.0f);
            frame.DrawQuad(at, {30, 10}, Color::Hex(k % 5 ? 0xFFF6E6 : 0xE9A23B, 0.5f))
                .CornerRadius = 3;
            if (k % 4 == 0)
                frame.DrawText(std::to_string(k), at + glm::vec2(15.0f, 0.0f), 9, Color::White,
                               TextAlign::Center);
        }
    }

    Mesh _cube, _rounded, _cylinder, _cone, _ball, _body, _head, _bundle;
    std::vector<Mesh> _static;
    Material _staticMaterial, _skin, _money, _prop, _trail;
    std::vector<Material> _unitMaterials;
    std::vector<MeshPart> _partList;
    std::vector<PileCell> _stack;
    Mesh _pile;
    std::vector<glm::mat4> _stackMatrices;
    std::vector<glm::vec4> _stackColors;
    size_t _parts = 0;
};

struct Bench {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderDevice> device;
    double emptyMs = 0.0, busyMs = 0.0;
    uint32_t busyCalls = 0;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

// Each frame is rendered, presented and waited for, so the time is the whole
// frame's, the rasteriser's threads included. The median frame is reported:
// other work on the machine makes single frames slow, not the median.
double RunFrames(benchmark::State& state, const std::function<void(int)>& fill) {
    Bench& b = Shared();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fill(static_cast<int>(times.size()));
        b.window->Present();
        b.device->Finish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (times.empty()) return 0.0;
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2),
                     times.end());
    const double median = times[times.size() / 2];
    state.counters["draw_calls"] = b.device->Stats().DrawCalls;
    state.counters["triangles"] = static_cast<double>(b.device->Stats().Triangles);
    state.counters["median_ms"] = median;
    return median;
}

void BM_EmptyFrame(benchmark::State& state) {
    RenderFrame frame;
    frame.ViewCamera.Viewport = {720, 1280};
    Shared().emptyMs = RunFrames(state, [&](int) { Shared().device->Render(frame); });
}

BusyMap& Map() {
    static BusyMap map;
    return map;
}

// What the rasteriser charges per triangle: 4,000 small lit triangles (the
// tops, or the bottoms, of 2,000 boxes in one mesh) seen from the busy map's
// camera. Back faces are dropped early; faces that show are set up one by one.
void BM_Triangles(benchmark::State& state) {
    const bool front = state.range(0) != 0;
    static const Mesh tops = [] {
        const Mesh box = MeshBuilder::Box({0.42f, 0.1f, 0.22f});
        std::vector<MeshPart> parts;
        for (int i = 0; i < 2000; ++i) {
            parts.push_back({&box, Place({-9.0f + static_cast<float>(i % 40) * 0.46f, 0.05f,
                                          -30.0f + static_cast<float>(i / 40) * 0.4f})});
        }
        return MeshBuilder::Merge(parts);
    }();
    Mesh faces = tops;
    std::vector<uint32_t> kept;
    for (size_t t = 0; t < faces.Indices.size(); t += 3) {
        if (faces.Normals[faces.Indices[t]].y > (front ? 0.5f : -2.0f) &&
            faces.Normals[faces.Indices[t]].y < (front ? 2.0f : -0.5f)) {
            kept.insert(kept.end(), {faces.Indices[t], faces.Indices[t + 1], faces.Indices[t + 2]});
        }
    }
    faces.Indices = std::move(kept);
    faces.MarkChanged();
    const Material material(ShaderKind::Lit, Color::Hex(0x6DBE6A));
    RenderFrame frame;
    PlaceCamera(frame.ViewCamera);
    frame.Draw(faces, &material, glm::mat4(1.0f));
    RunFrames(state, [&](int) { Shared().device->Render(frame); });
}

void BM_BusyMap(benchmark::State& state) {
    BusyMap& map = Map();
    RenderFrame frame;
    Shared().busyMs = RunFrames(state, [&](int i) {
        map.Fill(frame, static_cast<float>(i) / 60.0f);
        Shared().device->Render(frame);
    });
    Shared().busyCalls = Shared().device->Stats().DrawCalls;
    state.counters["static_parts"] = static_cast<double>(map.StaticParts());
    if (const char* path = std::getenv("UPTOWN_BENCH_SCREENSHOT")) {
        map.Fill(frame, 0.0f);
        Shared().device->Render(frame);
        Screenshot::Save(path, {720, 1280});
    }
}

// The busy map with one part left out: what that part costs (or, given
// kInstancedStack, with the stack drawn as instances).
void BM_BusyMapWithout(benchmark::State& state) {
    const unsigned change = static_cast<unsigned>(state.range(0));
    const unsigned parts =
        change == kInstancedStack ? (kAll & ~kStack) | kInstancedStack : kAll & ~change;
    RenderFrame frame;
    RunFrames(state, [&](int i) {
        Map().Fill(frame, static_cast<float>(i) / 60.0f, parts);
        Shared().device->Render(frame);
    });
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.Offscreen = true;
    options.VSync = false;
    options.Resizable = false;
    std::string error;
    Bench& b = Shared();
    b.window = Window::Create(options, &error);
    if (!b.window || !(b.device = GlRenderDevice::Create())) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("BM_EmptyFrame", BM_EmptyFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_BusyMap", BM_BusyMap)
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
    for (const auto& [name, part] : {std::pair{"Without/static", kStatic},
                                     {"Without/units", kUnits},
                                     {"Without/stack", kStack},
                                     {"Without/zones", kZones},
                                     {"Without/hud", kHud},
                                     {"WithInstancedStack", kInstancedStack}}) {
        benchmark::RegisterBenchmark((std::string("BM_BusyMap") + name).c_str(), BM_BusyMapWithout)
            ->Arg(part)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (b.emptyMs > 0.0 && b.busyMs > 0.0) {
        std::printf(
            "median frame: busy map %.2f ms, empty %.2f ms, %.2fx (goal <= 4x); %u draw calls "
            "(goal <= 60)\n",
            b.busyMs, b.emptyMs, b.busyMs / b.emptyMs, b.busyCalls);
    }
    b.device.reset();
    b.window.reset();
    return 0;
}
