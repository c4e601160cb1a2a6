#include "engine/data/FieldRegistry.h"
#include "game/app/GameComponents.h"

#include <gmock/gmock.h>

// The game's tests read the shipped scenes and templates: every component
// type is known before the first test.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    game::RegisterGameComponents(engine::FieldRegistry::Get());
    return RUN_ALL_TESTS();
}
