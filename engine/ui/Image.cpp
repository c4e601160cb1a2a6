/*
 * Draws a UI image as one overlay quad, either textured or in flat colour. Draw() asks texture()
 * for the picture, which goes to LoadSprite() only when the sprite path differs from the last one
 * tried. LoadSprite() keeps its results in a cache that all images share.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <unordered_map>

namespace engine {

std::shared_ptr<const Texture> UIImage::LoadSprite(const std::string& path, std::string& error) {
    struct Entry {
        std::shared_ptr<const Texture> texture;
        std::string error;
    };
    // Pictures are shared by path for the whole run, and so are failures.
    static std::unordered_map<std::string, Entry> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        Entry entry;
        auto file = ResolveContentName(Resources::Root(), path, "", entry.error);
        // On failure the resolver has left its reason in entry.error, which is only given a prefix
        // here.
        if (!file) {
            entry.error = "image " + entry.error;
        } else if (auto img = Image::LoadPng(file->string())) {
            entry.texture = std::make_shared<Texture>(std::move(*img));
        } else {
            std::error_code ec;
            // The error_code overload of exists() does not throw; a failed check counts as
            // missing.
            entry.error =
                "image \"" + path + "\" " +
                (std::filesystem::exists(*file, ec) ? "is not a readable PNG" : "is missing");
        }
        // Failures are stored too, with a null texture, so a file added later is not noticed until
        // the next run.
        it = cache.emplace(path, std::move(entry)).first;
    }
    error = it->second.error;
    return it->second.texture;
}

const Texture* UIImage::texture() const {
    // An empty sprite leaves _texture alone, which keeps a picture given through SetTexture().
    if (!sprite.empty() && _loaded != sprite) {
        // Recorded before loading, so a bad path is tried and warned about once, not on each draw.
        _loaded = sprite;
        std::string error;
        _texture = LoadSprite(sprite, error);
        if (!_texture) Log::Warning(error, "; drawing a flat colour");
    }
    return _texture.get();
}

void UIImage::Draw(RenderFrame& frame, const UIRect& rect, float pixelScale, float alpha) const {
    glm::vec4 c = color;
    c.w *= alpha;
    // Returns before texture() is called, so an image that has not yet been visible does not load
    // its sprite.
    if (c.w <= 0.001f || rect.size.x <= 0 || rect.size.y <= 0) return;
    OverlayQuad& q = frame.DrawQuad(rect.min, rect.size, c, texture());
    q.UvRect = uvRect;
    q.Fill = fillMethod;
    q.FillAmount = fillAmount;
    q.FillFromEnd = fillFromEnd;
    // `rect` is already in window pixels but the radius is in canvas units: 8 at a scale of 1.5
    // becomes 12.
    q.CornerRadius = cornerRadius * pixelScale;
    q.Layer = object().layer();
}

void UIImage::DescribeFields(FieldSet& f) {
    Graphic::DescribeFields(f);
    f.Field("Sprite", &UIImage::sprite)
        .Field("UvRect", &UIImage::uvRect)
        .Field("FillAmount", &UIImage::fillAmount)
        .Field("FillFromEnd", &UIImage::fillFromEnd)
        .Field("CornerRadius", &UIImage::cornerRadius)
        .Choice("FillMethod", &UIImage::fillMethod,
                {{"None", FillMethod::None},
                 {"Horizontal", FillMethod::Horizontal},
                 {"Vertical", FillMethod::Vertical},
                 {"Radial", FillMethod::Radial}});
}

}  // namespace engine
