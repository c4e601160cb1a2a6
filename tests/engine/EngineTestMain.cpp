#include "engine/data/FieldRegistry.h"
#include "engine/platform/EngineComponents.h"

#include <gmock/gmock.h>

// Scene and template files in these tests name only the engine's components.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    engine::RegisterEngineComponents(engine::FieldRegistry::Get());
    return RUN_ALL_TESTS();
}
