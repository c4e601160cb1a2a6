/*
 * Loads the unit templates by name and checks that the loaded result is complete: components,
 * brain type, model parts, pose tables, shadow, zone detection and hidden props. The parameterised
 * suite runs the same two tests over a table of templates, and two separate tests cover what is
 * special to the player and the courier. In each test a UnitsWorld comes first, because its
 * constructor sets the asset root and installs physics and tweens. The template is then
 * instantiated and the world stepped, and only then are the unit's modules read.
 */
#include "PlayerTestSupport.h"

#include "game/units/AiCourierNPCUnit.h"
#include "game/units/AiHomelessNPCUnit.h"
#include "game/units/AiManagerNPCUnit.h"

#include "engine/anim/CharacterPoser.h"
#include "engine/render/MeshRenderer.h"

#include <functional>
#include <map>
#include <string>

using namespace game;
using namespace game::units_test;

namespace {

struct TemplateCase {
    const char* name;
    eUnit type;
    // Holds the brain check as a callable, so rows that expect different component types can share
    // one table and one test body.
    std::function<bool(const engine::Object&)> hasBrain;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TemplateCase. Failures then show the template name instead of a byte dump.
void PrintTo(const TemplateCase& c, std::ostream* os) {
    *os << c.name;
}

template <class Brain>
std::function<bool(const engine::Object&)> Carries() {
    // Brain is fixed when the row is built. The lambda captures nothing, so it can be stored and
    // called at any later time.
    return [](const engine::Object& o) { return o.GetComponent<Brain>() != nullptr; };
}

class UnitTemplatesTest : public ::testing::TestWithParam<TemplateCase> {
protected:
    UnitsWorld w;
};

TEST_P(UnitTemplatesTest, TemplateBuildsAWiredUnitWithAPosedModel) {
    const TemplateCase& c = GetParam();
    engine::Object* object = engine::Templates::Instantiate(std::string("Units/") + c.name,
                                                            {2, 0, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(object, nullptr);
    auto* unit = object->GetComponent<Unit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->UnitType(), c.type);
    EXPECT_TRUE(c.hasBrain(*object));
    // Modules are read only after one step, and the assertion that follows stops the test if the
    // unit has not started by then.
    w.Step();
    ASSERT_TRUE(unit->IsStarted());
    const UnitModules& m = unit->Controllers();
    ASSERT_TRUE(m.Move && m.Animate && m.Stats);
    // The link must run both ways: the unit knows its brain, and the brain's Self module leads
    // back to this same unit.
    EXPECT_EQ(unit->Brain()->Modules().Self.Get(), unit);

    engine::Transform* model = object->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    // The animator in use has to be the one on the Model child, not one found elsewhere in the
    // unit.
    EXPECT_EQ(m.Animate->Animator(), model->object().GetComponent<engine::Animator>());
    // Paths are relative to Model. Head and arms hang under Body, while the legs are its siblings,
    // so a pose that moves Body does not carry the legs along.
    for (const char* part : {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR"})
        EXPECT_NE(model->Find(part), nullptr) << part;
    auto* poser = model->object().GetComponent<engine::CharacterPoser>();
    ASSERT_NE(poser, nullptr);
    // Copying into a std::map gives a sorted container to compare as a whole, so an extra state
    // fails the test just as a missing or renamed one does.
    std::map<int, std::string> states(poser->statePoses.begin(), poser->statePoses.end());
    const std::map<int, std::string> expected{{0, "Idle"},  {1, "Walk"},  {10, "Sit"},
                                              {20, "Eat"},  {30, "Type"}, {40, "Hug"},
                                              {50, "Work"}, {60, "Sleep"}};
    EXPECT_EQ(states, expected);
    std::map<std::string, std::string> upper(poser->upperPoses.begin(), poser->upperPoses.end());
    const std::map<std::string, std::string> upperExpected{
        {"HasSign", "HoldSign"}, {"HasSpeaker", "Speaker"}, {"HasCargo", "Carry"}};
    EXPECT_EQ(upper, upperExpected);

    // One renderer with a positive shadow radius anywhere in the hierarchy is enough.
    bool shadow = false;
    for (auto* r : object->GetComponentsInChildren<engine::MeshRenderer>())
        shadow = shadow || r->shadowRadius > 0;
    EXPECT_TRUE(shadow);
}

TEST_P(UnitTemplatesTest, UnitIsSeenByAZoneItStandsIn) {
    ReportingZone* zone = nullptr;
    {
        engine::Object* zoneObject = w.world.CreateObject("Zone");
        zoneObject->transform().SetPosition({2, 0, 3});
        auto* box = zoneObject->AddComponent<engine::BoxCollider>();
        box->SetSize({3, 1, 3});
        box->SetTrigger(true);
        zone = zoneObject->AddComponent<ReportingZone>();
        // The mask joins the three unit types used in the table, so no row is turned away because
        // of its type.
        zone->kind = eFacilityZone::Processing;
        zone->SetAllowInteraction(eUnit::Player | eUnit::Manager | eUnit::NPC);
    }
    engine::Object* object = engine::Templates::Instantiate(std::string("Units/") + GetParam().name,
                                                            {2, 0, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(object, nullptr);
    // Zone and unit share the position (2, 0, 3), so no movement is needed. The count must be
    // exactly 1, which also catches one unit being counted twice.
    w.Step(3);
    EXPECT_EQ(zone->UnitsInRangeCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitTemplatesTest,
    ::testing::Values(TemplateCase{"Player", eUnit::Player, Carries<PlayerControlledUnit>()},
                      TemplateCase{"Manager", eUnit::Manager, Carries<AiManagerNPCUnit>()},
                      TemplateCase{"Courier", eUnit::NPC, Carries<AiCourierNPCUnit>()},
                      TemplateCase{"HomelessNPC", eUnit::NPC, Carries<AiHomelessNPCUnit>()},
                      TemplateCase{"StreetWalker", eUnit::NPC, Carries<AiHomelessNPCUnit>()},
                      TemplateCase{"Wife", eUnit::NPC, Carries<AiNPCUnit>()}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) {
        // The name becomes part of the test name, so a new row needs a unique name made of
        // letters, digits or underscores. It also has to match the template's name under Units/.
        return std::string(info.param.name);
    });

TEST(UnitTemplatesPropsTest, PlayerHoldsAForkASignAndASpeakerHiddenAtStart) {
    UnitsWorld w;
    engine::Object* player =
        engine::Templates::Instantiate("Units/Player", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(player, nullptr);
    w.Step();
    UnitObjects* objects = player->GetComponent<Unit>()->Controllers().Objects.Get();
    ASSERT_NE(objects, nullptr);
    for (engine::Object* prop : {objects->Fork(), objects->HomelessSign(), objects->Speaker()}) {
        ASSERT_NE(prop, nullptr);
        EXPECT_FALSE(prop->activeSelf()) << prop->name();
        EXPECT_EQ(prop->transform().localScale(), glm::vec3(1.0f)) << prop->name();
    }
    // The search goes up from the fork, so it passes only if the fork is attached within the posed
    // model.
    EXPECT_NE(objects->Fork()->GetComponentInParent<engine::CharacterPoser>(), nullptr);
    // Controllers expose the move module by a more general type. The cast gives null if the
    // template carries some other move module.
    auto* move =
        dynamic_cast<UnitCharacterMove*>(player->GetComponent<Unit>()->Controllers().Move.Get());
    ASSERT_NE(move, nullptr);
    EXPECT_NE(move->Character(), nullptr);
    ASSERT_NE(move->PlainCollider(), nullptr);
    // The plain collider starts as a disabled trigger, while the character controller is already
    // present.
    EXPECT_TRUE(move->PlainCollider()->isTrigger());
    EXPECT_FALSE(move->PlainCollider()->enabled());
}

TEST(UnitTemplatesPropsTest, CourierShowsItsCargoPoseWholeOnceLoaded) {
    UnitsWorld w;
    engine::Object* courier =
        engine::Templates::Instantiate("Units/Courier", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(courier, nullptr);
    w.Step();
    auto* brain = courier->GetComponent<AiCourierNPCUnit>();
    // Set after the first step, once the unit's modules are there. No step follows, so the layer
    // weight must reach 1 within this call rather than fade in over later frames.
    brain->SetCargo(true);
    const UnitAnimate* animate = courier->GetComponent<Unit>()->Controllers().Animate.Get();
    EXPECT_FLOAT_EQ(animate->Animator()->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(animate->Animator()->GetBool(engine::Animator::StringToHash("HasCargo")));
}

}  // namespace
