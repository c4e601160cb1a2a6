#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/DrawItems.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

// A coloured rectangle, or a picture (a PNG under assets/, or a texture set in
// code), partly shown by a fill amount: horizontal from the left, vertical
// from the bottom, radial clockwise from the top.
class UIImage : public Graphic {
public:
    std::string sprite;  // asset path, e.g. "Textures/Coin.png"
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool fillFromEnd = false;
    float cornerRadius = 0.0f;  // canvas units

    void SetTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
    // The picture at an asset path, read once per run and shared; nullptr
    // when it is missing or not a readable PNG, with the reason in `error`.
    // Logs nothing, so a caller with a fallback of its own says what it did.
    static std::shared_ptr<const Texture> LoadSprite(const std::string& path, std::string& error);
    const Texture* texture() const;
    void Draw(RenderFrame& frame, const UIRect& rect, float pixelScale, float alpha) const override;
    static void DescribeFields(FieldSet& f);

private:
    mutable std::shared_ptr<const Texture> _texture;
    mutable std::string _loaded;
};

}  // namespace engine
