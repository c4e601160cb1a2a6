/*
 * Gives each render target its own framebuffer, colour texture and optional depth buffer, kept in
 * a map by target id. BindForDrawing makes the entry on first use; ColorTexture and Read only look
 * for one and fall back to transparent black; Sweep deletes entries whose owner has expired. Make
 * stores by the target's id while ColorTexture searches by its texture's id, so the two have to be
 * equal.
 */
#include "engine/render/gl/detail/GlRenderTargets.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/gl/detail/GlApi.h"

namespace engine {

GlRenderTargets::~GlRenderTargets() {
    for (auto& [id, t] : _targets) Delete(t);
    if (_blank) glDeleteTextures(1, &_blank);
}

// Resetting the record zeroes the GL names, so a second Delete does nothing. Owner and Failed are
// cleared too, which Make has to allow for.
void GlRenderTargets::Delete(GpuTarget& t) {
    if (t.Framebuffer) glDeleteFramebuffers(1, &t.Framebuffer);
    if (t.Color) glDeleteTextures(1, &t.Color);
    if (t.Depth) glDeleteRenderbuffers(1, &t.Depth);
    t = GpuTarget{};
}

GlRenderTargets::GpuTarget* GlRenderTargets::Find(uint64_t id) {
    auto it = _targets.find(id);
    return it == _targets.end() ? nullptr : &it->second;
}

// Making one binds its texture and framebuffer; both bindings are put back so
// the device's record of what is bound stays true.
GlRenderTargets::GpuTarget* GlRenderTargets::Make(const RenderTarget& target) {
    GLint previousTexture = 0, previousFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);

    GpuTarget& t = _targets[target.Id()];
    // A weak reference, so the entry does not keep the target's texture alive and Sweep can tell
    // when it is gone.
    t.Owner = target.ColorTexture();
    t.Size = {target.Width(), target.Height()};
    glGenTextures(1, &t.Color);
    glBindTexture(GL_TEXTURE_2D, t.Color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Size.x, t.Size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    const GLint filter =
        target.Description().Filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint wrap =
        target.Description().Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // No mipmaps are made for targets, so the minifying filter must be one that needs none; with
    // GL's default the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glGenFramebuffers(1, &t.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Color, 0);
    if (target.HasDepth()) {
        glGenRenderbuffers(1, &t.Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.Size.x, t.Size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.Depth);
    }
    // A new target reads as transparent black, as an undrawn one does.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // glClear does not touch depth while depth writes are masked off, and an earlier draw may
        // have left them off.
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        Log::Error("RenderTarget \"", target.Name(), "\" (", t.Size.x, "x", t.Size.y,
                   "): GL cannot draw into it");
        Delete(t);
        // Delete has just reset the record. Failed makes BindForDrawing return false from now on
        // without another attempt. Owner must be set again, or the next Sweep would take the entry
        // for an expired one and erase it, and the target would be tried and logged anew.
        t.Failed = true;
        t.Owner = target.ColorTexture();
    }
    // After a failure the framebuffer just deleted was the bound one, and GL has fallen back to
    // framebuffer 0; this undoes that as well.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    return &t;
}

bool GlRenderTargets::BindForDrawing(const RenderTarget& target) {
    GpuTarget* t = Find(target.Id());
    if (!t) t = Make(target);
    if (t->Failed) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t->Framebuffer);
    return true;
}

unsigned int GlRenderTargets::ColorTexture(const Texture& targetTexture) {
    GpuTarget* t = Find(targetTexture.Id());
    // A failed target has an entry whose Color is 0, so it gets the blank texture too.
    return t && t->Color ? t->Color : Blank();
}

Image GlRenderTargets::Read(const RenderTarget& target) {
    GpuTarget* t = Find(target.Id());
    // A failed target has Framebuffer 0, and binding that would read the default framebuffer
    // instead.
    if (!t || !t->Framebuffer) return Image(target.Width(), target.Height(), 0u);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    Image image(t->Size.x, t->Size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t->Framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Targets are drawn upside down (see GlRenderDevice), so GL's bottom row is the picture's top.
    glReadPixels(0, 0, t->Size.x, t->Size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

void GlRenderTargets::Sweep() {
    for (auto it = _targets.begin(); it != _targets.end();) {
        if (it->second.Owner.expired()) {
            Delete(it->second);
            // erase returns the entry after the removed one, so the loop advances only in the
            // other branch.
            it = _targets.erase(it);
        } else {
            ++it;
        }
    }
}

// Made on first use and kept until the destructor. The active unit's binding is put back, so a
// caller's record of it still holds.
unsigned int GlRenderTargets::Blank() {
    if (_blank) return _blank;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    const uint32_t clear = 0;
    glGenTextures(1, &_blank);
    glBindTexture(GL_TEXTURE_2D, _blank);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &clear);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return _blank;
}

}  // namespace engine
