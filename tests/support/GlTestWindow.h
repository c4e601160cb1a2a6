#pragma once

#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine::testing {

// An offscreen window of size x size pixels with a GL context (GLES 3.0 when
// `gles`, else desktop GL 3.3), or nullptr and the reason in `error`.
inline std::unique_ptr<Window> OpenTestWindow(int size, bool gles, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.Width = size;
    options.Height = size;
    options.Offscreen = true;
    options.VSync = false;
    options.Gles = gles;
    return Window::Create(options, &error);
}

// An offscreen window of Size x Size pixels with a GL device, for tests
// parametrised on the API (false: desktop GL 3.3, true: GLES 3.0). Skips where
// no GL context can be made.
template <int Size>
class GlDeviceFixture : public ::testing::TestWithParam<bool> {
public:
    static constexpr int kSize = Size;

protected:
    void SetUp() override {
        std::string error;
        window = OpenTestWindow(kSize, GetParam(), error);
        if (!window) GTEST_SKIP() << "no GL context here (" << error << ")";
        device = GlRenderDevice::Create();
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        device.reset();
        window.reset();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderDevice> device;
};

using GlDeviceTest = GlDeviceFixture<64>;

inline std::string ApiName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Gles3" : "Gl33";
}

}  // namespace engine::testing
