#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/render/Material.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace game {

// Publishes animated values every shader can read as globals (4-vectors),
// once per frame in Update, from the scaled time since start t. Each switch
// turns on the variables named beside it; with every switch off it does nothing.
// Headless runs have no renderer and publish nothing.
class ShaderVarsEx : public engine::Component {
public:
    bool addFastSinTime = false;       // "_fastSinTime" = (sin 2t, sin 4t, sin 8t, sin 16t)
    bool addFastSinTimePlus = false;   // "_fastSinTimePlus" = the same + 1, in 0..2
    bool addFastSinTimeMinus = false;  // "_fastSinTimeMinus" = the same - 1, in -2..0
    bool addFastCosTime = false;       // "_fastCosTime" = (cos 2t, cos 4t, cos 8t, cos 16t)
    bool addFastCosTimePlus = false;   // "_fastCosTimePlus"
    bool addFastCosTimeMinus = false;  // "_fastCosTimeMinus"
    bool addNoizeVertical =
        false;  // "_noizeVectical" = noise at (0, 0.5t), (0, t), (0, 2t), (0, 4t)
    bool addNoizeHorizontal =
        false;  // "_noizeHorizontal" = noise at (0.5t, 0), (t, 0), (2t, 0), (4t, 0)
    bool addRandomVars = false;  // "_randomVars" = four uniform randoms in 0..1, new each frame
    bool addCameraDirection =
        false;  // "_cameraDirection" = (forward, 0), "_cameraDirection_inv" = (-forward, 0)

    // One frame's publishing at time t (seconds). Without a camera
    // (`cameraForward` nullptr) the camera direction is left as it was.
    void Publish(double t, engine::ShaderGlobals& globals, const glm::vec3* cameraForward) const;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Update() override;

private:
    const int32_t _fastSinTimeID = engine::Material::PropertyId("_fastSinTime");
    const int32_t _fastSinTimePlusID = engine::Material::PropertyId("_fastSinTimePlus");
    const int32_t _fastSinTimeMinusID = engine::Material::PropertyId("_fastSinTimeMinus");
    const int32_t _fastCosTimeID = engine::Material::PropertyId("_fastCosTime");
    const int32_t _fastCosTimePlusID = engine::Material::PropertyId("_fastCosTimePlus");
    const int32_t _fastCosTimeMinusID = engine::Material::PropertyId("_fastCosTimeMinus");
    const int32_t _noizeVecticalID = engine::Material::PropertyId("_noizeVectical");
    const int32_t _noizeHorizontalID = engine::Material::PropertyId("_noizeHorizontal");
    const int32_t _randomVarsID = engine::Material::PropertyId("_randomVars");
    const int32_t _cameraDirectionID = engine::Material::PropertyId("_cameraDirection");
    const int32_t _cameraDirectionInvID = engine::Material::PropertyId("_cameraDirection_inv");
};

}  // namespace game
