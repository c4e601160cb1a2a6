#pragma once

#include "engine/core/Fwd.h"
#include "engine/ui/Image.h"

namespace game {

// An image that turns with its object: the local rotation about z (degrees,
// counter-clockwise on screen, as the pointer code reckons angles with y up)
// turns the picture about its rectangle's centre. With an orbit the picture
// also moves that far from the centre along its turned "up", so a tip drawn
// this way circles a badge and points outwards. AngleOffset turns only the
// picture (a square turned 45 degrees is a diamond tip).
class UIRotatedImage : public engine::UIImage {
public:
    float orbit = 0.0f;        // canvas units
    float angleOffset = 0.0f;  // degrees

    // The drawn turn in degrees, counter-clockwise.
    float Angle() const;
    void Draw(engine::RenderFrame& frame, const engine::UIRect& rect, float pixelScale,
              float alpha) const override;
    static void DescribeFields(engine::FieldSet& f);
};

}  // namespace game
