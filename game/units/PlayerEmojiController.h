#pragma once

#include "game/core/BaseObjectView.h"
#include "game/core/Enums.h"
#include "game/model/IWorldNotification.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>
#include <memory>

namespace game {

// The player's mood feedback, on an object of the player. Every 0.5 s (game
// time) it looks at each need active on the map: when one falls below its
// trigger, an emoji pops over the player and, once the tutorial has introduced
// the facility that refills that need, a world pointer leads there, hidden
// while the player is in an interaction; when the need is back above the
// trigger the reaction stops and its pointer goes. A value exactly at the
// trigger changes nothing.
//
// The one emoji is shared by both needs: a reaction waits until the other's
// emoji has finished, and hides only the emoji it showed. The general pointer
// slot is shared with the tutorial: a reaction spawns its pointer once the
// slot is free and removes only that one. Happiness waits with its emoji
// until an interaction is over; hunger does not.
//
// File fields: "EmojiPrefab" (template), "ShowOffset" (local position of the
// emoji), "ShowTime" (2 s), "TriggerHappinessLevel", "TriggerHungerLevel" (0.3).
class PlayerEmojiController : public BaseObjectView {
public:
    bool IsLow(ePlayerParam param) const;
    bool IsReacting(ePlayerParam param) const;
    // The need whose emoji shows now; Undefined when none does.
    ePlayerParam EmojiShownFor() const { return _emojiOwner; }
    engine::Object* Emoji() const { return _emojiObject.Get(); }
    // The pointer the need's reaction spawned, while it is up.
    IWorldNotification* Notification(ePlayerParam param) const;

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Need {
        ePlayerParam Param = ePlayerParam::Undefined;
        eTutorialSteps Step = eTutorialSteps::s2_flats_happiness_money_refill;
        eTutorialMarkers Marker = eTutorialMarkers::facility_happiness;
        eNotificationType Type = eNotificationType::Happiness;
        bool Low = false;
        engine::RoutineHandle Reaction;
        engine::Ref<IWorldNotification> Pointer;
    };

    static engine::Routine CheckStats(PlayerEmojiController* self);
    static engine::Routine React(PlayerEmojiController* self, Need* need);
    void Check(Need& need, float trigger);
    void StopReaction(Need& need);
    void HideEmoji();
    bool IsPlayerInInteraction() const;
    void SetPointerVisible(Need& need, bool visible);
    const Need& NeedOf(ePlayerParam param) const;

    std::shared_ptr<PlayerParametersModel> _playerParametersModel;
    std::shared_ptr<NotificationsModel> _notificationsModel;
    std::shared_ptr<UnitsModel> _unitsModel;
    std::shared_ptr<TutorialModel> _tutorialModel;

    engine::TemplateRef _emojiPrefab;
    glm::vec3 _showOffset{0.0f, 2.6f, 0.0f};
    float _showTime = 2.0f;
    float _triggerHappinessLevel = 0.3f;
    float _triggerHungerLevel = 0.3f;

    engine::Ref<engine::Object> _emojiObject;
    ePlayerParam _emojiOwner = ePlayerParam::Undefined;
    Need _happiness;
    Need _hunger;
};

}  // namespace game
