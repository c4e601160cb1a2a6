#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/data/ContentName.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

#include <unordered_map>

namespace engine {

namespace {
// Pictures are shared by path for the whole run.
std::shared_ptr<const Texture> LoadSprite(const std::string& path) {
    static std::unordered_map<std::string, std::shared_ptr<const Texture>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const Texture> tex;
    std::string error;
    auto file = ResolveContentName(Resources::Root(), path, "", error);
    if (!file) {
        Log::Error("image ", error, "; drawing a flat colour");
    } else if (auto img = Image::LoadPng(file->string())) {
        tex = std::make_shared<Texture>(std::move(*img));
    } else {
        Log::Warning("image ", path, " could not be read; drawing a flat colour");
    }
    cache[path] = tex;
    return tex;
}
}  // namespace

const Texture* UIImage::texture() const {
    if (!sprite.empty() && _loaded != sprite) {
        _loaded = sprite;
        _texture = LoadSprite(sprite);
    }
    return _texture.get();
}

void UIImage::Draw(RenderFrame& frame, const UIRect& rect, float pixelScale, float alpha) const {
    glm::vec4 c = color;
    c.w *= alpha;
    if (c.w <= 0.001f || rect.size.x <= 0 || rect.size.y <= 0) return;
    OverlayQuad& q = frame.DrawQuad(rect.min, rect.size, c, texture());
    q.UvRect = uvRect;
    q.Fill = fillMethod;
    q.FillAmount = fillAmount;
    q.FillFromEnd = fillFromEnd;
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
