#pragma once

#include "engine/render/IRenderDevice.h"

#include <memory>

namespace engine {

// Draws frames with OpenGL 3.3 core (or GLES 3.0) into the framebuffer bound
// when Render is called, normally a window's. Make it, use it and destroy it
// while its GL context is current.
class GlRenderDevice : public IRenderDevice {
public:
    // nullptr (and a logged error) when the context lacks what the device needs
    // or a shader does not compile.
    static std::unique_ptr<GlRenderDevice> Create();
    ~GlRenderDevice() override;

    void Render(const RenderFrame& frame) override;
    void Finish() override;
    const RenderStats& Stats() const override;
    Image ReadPixels(const RenderTarget& target) override;

    // "OpenGL ES ..." or the desktop version string of the context.
    const char* ApiVersion() const;

private:
    struct State;
    explicit GlRenderDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

}  // namespace engine
