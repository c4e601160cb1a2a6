/*
 * Fills one field registry with pairs of a component class and the text that content files use for
 * it. A single function does this in one straight pass: the engine's own list first, then one Add
 * call for each game type. The class is a template argument, so its header has to be included
 * above, while the text is an ordinary string that stays the same when the class is renamed or
 * moved. No state is kept here; everything goes into the registry the caller passes in.
 */
#include "game/app/GameComponents.h"

#include "engine/data/FieldRegistry.h"
#include "engine/platform/EngineComponents.h"
#include "game/app/GameContextInstaller.h"
#include "game/app/GameContextRoot.h"
#include "game/app/InputServiceRootContext.h"
#include "game/app/JoystickRootContext.h"
#include "game/app/LoaderContextInstaller.h"
#include "game/app/LoaderContextRoot.h"
#include "game/app/LocalStorageRootContext.h"
#include "game/app/MainContextRoot.h"
#include "game/app/UiOverlayToolsRootContext.h"
#include "game/app/Vibrator/LocalStorageRootContext.h"
#include "game/app/WindowsManagerRootContext.h"
#include "game/camera/FollowCameraController.h"
#include "game/core/CoroutineProviderService.h"
#include "game/core/GameUpdateProviderService.h"
#include "game/facilities/CombinedFacilityStorageMoney.h"
#include "game/facilities/CombinedFacilityStorageZone.h"
#include "game/facilities/FacilityParticleEmitter.h"
#include "game/facilities/FacilityProcessingZone.h"
#include "game/facilities/FacilitySetup.h"
#include "game/facilities/FacilityStorageMoney.h"
#include "game/facilities/FacilityStorageMoneyStore.h"
#include "game/facilities/FacilityStorageMoneyTake.h"
#include "game/facilities/FacilityStorageZone.h"
#include "game/facilities/FacilityUpgradeMoneyAdd.h"
#include "game/facilities/FacilityUpgradeZone.h"
#include "game/facilities/ProcessingZoneAnimations.h"
#include "game/facilities/ProcessingZoneController.h"
#include "game/facilities/UnlockZoneByOtherFacility.h"
#include "game/facilities/UnlockZonesByOtherFacility.h"
#include "game/facilities/ZoneBorderShape.h"
#include "game/facilities/bakery/BakeryProcessingZone.h"
#include "game/facilities/beggar/BeggarProcessingZone.h"
#include "game/facilities/beggar/BeggarZoneQueue.h"
#include "game/facilities/courier/CourierFacility.h"
#include "game/facilities/idle/IdleProcessingZone.h"
#include "game/facilities/idle/VaultCamera.h"
#include "game/facilities/interaction/BedroomInteractionZone.h"
#include "game/facilities/interaction/KitchedInteractionZone.h"
#include "game/facilities/interaction/WCInteractionZone.h"
#include "game/facilities/it/ITProcessingZone.h"
#include "game/facilities/it/ITScreenVisual.h"
#include "game/facilities/managers/FacilityManagerSpot.h"
#include "game/facilities/managers/ManagerWakeUpTrigger.h"
#include "game/facilities/production/HatchController.h"
#include "game/facilities/production/ProductionProcessingZone.h"
#include "game/facilities/production/RoboHandEvents.h"
#include "game/input/FixedJoystick.h"
#include "game/input/FloatingJoystick.h"
#include "game/input/InputService.h"
#include "game/input/ScreenTapController.h"
#include "game/input/SwipeJoysitck.h"
#include "game/input/TapEffect.h"
#include "game/input/VariableJoystick.h"
#include "game/render/UpgradeVfxSetup.h"
#include "game/render/effects/BackgroundTextureGeneratorComponent.h"
#include "game/render/effects/CloneScreenFeature.h"
#include "game/render/effects/GenerateAndSetTexture.h"
#include "game/render/effects/ShaderVarsEx.h"
#include "game/storage/SaveTriggerComponent.h"
#include "game/tutorial/FootstepsPath.h"
#include "game/tutorial/TutorialMarker.h"
#include "game/tutorial/UITutorialMoveHint.h"
#include "game/ui/buttons/UIBasicButton.h"
#include "game/ui/buttons/UIButtonAnimator.h"
#include "game/ui/hud/DataBinder_MainCamera_SetToCanvas.h"
#include "game/ui/hud/DataBinder_Med_FluidNumbers.h"
#include "game/ui/hud/DataBinder_Med_IdleCurrency.h"
#include "game/ui/hud/DataBinder_Med_IdleTimer.h"
#include "game/ui/hud/MoneyHUD.h"
#include "game/ui/hud/UIButtonsHider.h"
#include "game/ui/hud/UIModelButtonsVisibilityController.h"
#include "game/ui/hud/UIModelHUDVisibilityController.h"
#include "game/ui/hud/UIModelManualsVisibilityController.h"
#include "game/ui/hud/UIPickupFeedback.h"
#include "game/ui/hud/UIPlayerParamCell_Happiness.h"
#include "game/ui/hud/UIPlayerParamCell_Hunger.h"
#include "game/ui/hud/UIPlayerParams.h"
#include "game/ui/hud/UIPlayerProgression.h"
#include "game/ui/hud/UISaveStatusNotice.h"
#include "game/ui/hud/UISettingsButton.h"
#include "game/ui/hud/UIUpgradeButton.h"
#include "game/ui/overlay/UiOverlayInputBlockerController.h"
#include "game/ui/overlay/UiOverlayNonInteractiveController.h"
#include "game/ui/overlay/UiOverlayScreenController.h"
#include "game/ui/overlay/UiOverlayUiBlockerController.h"
#include "game/ui/popups/ConsentWindow.h"
#include "game/ui/popups/NextMapPopup.h"
#include "game/ui/popups/UIDocumentPanel.h"
#include "game/ui/signs/UIFacilityNewMapButton.h"
#include "game/ui/signs/UIFacilityNewZoneButton.h"
#include "game/ui/signs/UIFacilityUnlockButton.h"
#include "game/ui/signs/UIFacilityUpgradeButton.h"
#include "game/ui/windows/SettingsWindow.h"
#include "game/ui/windows/WindowsCanvas.h"
#include "game/ui/world/UICanvasToCamera.h"
#include "game/ui/world/UIIncomeVfx.h"
#include "game/ui/world/UIParamEmoji.h"
#include "game/ui/world/UIParticleEmitter.h"
#include "game/ui/world/UIParticlesToTarget.h"
#include "game/ui/world/UIProcessingBar.h"
#include "game/ui/world/UIRotatedImage.h"
#include "game/ui/world/UIWorldNotification.h"
#include "game/units/AiCourierNPCUnit.h"
#include "game/units/AiHomelessNPCUnit.h"
#include "game/units/AiManagerNPCUnit.h"
#include "game/units/AiNPCUnit.h"
#include "game/units/DynamicWall.h"
#include "game/units/PlayerControlledUnit.h"
#include "game/units/PlayerEmojiController.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimate.h"
#include "game/units/UnitCharacterMove.h"
#include "game/units/UnitMove.h"
#include "game/units/UnitObjects.h"
#include "game/units/UnitStats.h"
#include "game/utils/UIProgressBar.h"

namespace game {

// Has no branches and reads no settings, so a headless run, a windowed run and a tool that call it
// get the same set of names. A type missing from this list cannot be found by its name through
// this function, even if its class compiles and links.
void RegisterGameComponents(engine::FieldRegistry& registry) {
    // Engine types share the registry with the game's, so a name added below has to differ from
    // the engine's names as well. Leaving this call out would leave only the game's types
    // registered by this function.
    engine::RegisterEngineComponents(registry);
    // Class and text are given separately, and the compiler checks only the class. A slip in the
    // text still builds and shows up only when content asks for the name, so compare both halves
    // of a line after copying it.
    registry.Add<AiCourierNPCUnit>("AiCourierNPCUnit");
    registry.Add<AiHomelessNPCUnit>("AiHomelessNPCUnit");
    registry.Add<AiManagerNPCUnit>("AiManagerNPCUnit");
    registry.Add<AiNPCUnit>("AiNPCUnit");
    registry.Add<BackgroundTextureGeneratorComponent>("BackgroundTextureGeneratorComponent");
    registry.Add<BeggarProcessingZone>("BeggarProcessingZone");
    registry.Add<BakeryProcessingZone>("BakeryProcessingZone");
    registry.Add<CourierFacility>("CourierFacility");
    registry.Add<BeggarZoneQueue>("BeggarZoneQueue");
    registry.Add<BedroomInteractionZone>("BedroomInteractionZone");
    // The text repeats the class name letter for letter, here and for SwipeJoysitck below. Content
    // has to use the same spelling, so changing the text means changing the scene and template
    // files together with it.
    registry.Add<KitchedInteractionZone>("KitchedInteractionZone");
    registry.Add<PlayerEmojiController>("PlayerEmojiController");
    registry.Add<WCInteractionZone>("WCInteractionZone");
    registry.Add<CloneScreenFeature>("CloneScreenFeature");
    registry.Add<CombinedFacilityStorageMoney>("CombinedFacilityStorageMoney");
    registry.Add<CombinedFacilityStorageZone>("CombinedFacilityStorageZone");
    // GameContext binds this type to an object in the game scene, and ConsentCheckCommand shows it
    // and waits for it to be confirmed and closed. If the command gets no window, the start
    // sequence goes on without asking.
    registry.Add<ConsentWindow>("ConsentWindow");
    // The same text also stands in the ENGINE_REGISTER_COMPONENT line of this class's own source,
    // so a new name has to be changed in both places. ConsentCheckCommand runs its waiting
    // coroutine on this service.
    registry.Add<CoroutineProviderService>("CoroutineProviderService");
    registry.Add<DataBinder_MainCamera_SetToCanvas>("DataBinder_MainCamera_SetToCanvas");
    // The underscores are part of the name. These three entries differ only in what follows
    // "DataBinder_Med_", and each is a class of its own, so content has to give the full text.
    registry.Add<DataBinder_Med_FluidNumbers>("DataBinder_Med_FluidNumbers");
    registry.Add<DataBinder_Med_IdleCurrency>("DataBinder_Med_IdleCurrency");
    registry.Add<DataBinder_Med_IdleTimer>("DataBinder_Med_IdleTimer");
    registry.Add<DynamicWall>("DynamicWall");
    registry.Add<FacilityManagerSpot>("FacilityManagerSpot");
    registry.Add<FacilityParticleEmitter>("FacilityParticleEmitter");
    registry.Add<FacilityProcessingZone>("FacilityProcessingZone");
    registry.Add<FacilitySetup>("FacilitySetup");
    // Three classes whose names begin alike: the plain one, then Store and Take. Swapping two of
    // the template arguments would still compile and would give content the wrong behaviour under
    // a valid name.
    registry.Add<FacilityStorageMoney>("FacilityStorageMoney");
    registry.Add<FacilityStorageMoneyStore>("FacilityStorageMoneyStore");
    registry.Add<FacilityStorageMoneyTake>("FacilityStorageMoneyTake");
    registry.Add<FacilityStorageZone>("FacilityStorageZone");
    registry.Add<FacilityUpgradeMoneyAdd>("FacilityUpgradeMoneyAdd");
    registry.Add<FacilityUpgradeZone>("FacilityUpgradeZone");
    registry.Add<FixedJoystick>("FixedJoystick");
    registry.Add<FloatingJoystick>("FloatingJoystick");
    // GameContext looks for this type in the game scene and binds it across contexts, so the
    // scene's camera object depends on this name being known when the scene is read.
    registry.Add<FollowCameraController>("FollowCameraController");
    registry.Add<FootstepsPath>("FootstepsPath");
    // The installer and the root work as a pair: the installer loads GameContextRoot by its class,
    // and the root's Awake builds and launches GameContext.
    registry.Add<GameContextInstaller>("GameContextInstaller");
    // This is the short name for content files. The FullTypeName constant of the class,
    // "GameplayCore.GameContextRoot", serves to name the root's object and is not registered here.
    registry.Add<GameContextRoot>("GameContextRoot");
    registry.Add<GameUpdateProviderService>("GameUpdateProviderService");
    registry.Add<GenerateAndSetTexture>("GenerateAndSetTexture");
    registry.Add<HatchController>("HatchController");
    registry.Add<ITProcessingZone>("ITProcessingZone");
    registry.Add<ITScreenVisual>("ITScreenVisual");
    registry.Add<IdleProcessingZone>("IdleProcessingZone");
    registry.Add<InputService>("InputService");
    registry.Add<InputServiceRootContext>("InputServiceRootContext");
    registry.Add<JoystickRootContext>("JoystickRootContext");
    registry.Add<LoaderContextInstaller>("LoaderContextInstaller");
    registry.Add<LoaderContextRoot>("LoaderContextRoot");
    // The plain name belongs to the class directly in namespace game. The class of the same name
    // in Vibrator is registered further down under a longer text.
    registry.Add<LocalStorageRootContext>("LocalStorageRootContext");
    registry.Add<MainContextRoot>("MainContextRoot");
    registry.Add<ManagerWakeUpTrigger>("ManagerWakeUpTrigger");
    registry.Add<MoneyHUD>("MoneyHUD");
    registry.Add<UIPickupFeedback>("UIPickupFeedback");
    registry.Add<UISettingsButton>("UISettingsButton");
    registry.Add<SettingsWindow>("SettingsWindow");
    registry.Add<UIDocumentPanel>("UIDocumentPanel");
    registry.Add<NextMapPopup>("NextMapPopup");
    registry.Add<PlayerControlledUnit>("PlayerControlledUnit");
    registry.Add<ProcessingZoneAnimations>("ProcessingZoneAnimations");
    registry.Add<ProcessingZoneController>("ProcessingZoneController");
    registry.Add<ProductionProcessingZone>("ProductionProcessingZone");
    registry.Add<RoboHandEvents>("RoboHandEvents");
    // Here the text lacks the class's UI prefix: content says "RotatedImage" and gets
    // UIRotatedImage. Making the text match the class would break files that use the short name.
    registry.Add<UIRotatedImage>("RotatedImage");
    registry.Add<SaveTriggerComponent>("SaveTriggerComponent");
    registry.Add<ScreenTapController>("ScreenTapController");
    registry.Add<ShaderVarsEx>("ShaderVarsEx");
    registry.Add<SwipeJoysitck>("SwipeJoysitck");
    registry.Add<TapEffect>("TapEffect");
    registry.Add<TutorialMarker>("TutorialMarker");
    registry.Add<UIBasicButton>("UIBasicButton");
    registry.Add<UIButtonAnimator>("UIButtonAnimator");
    registry.Add<UIButtonsHider>("UIButtonsHider");
    registry.Add<UICanvasToCamera>("UICanvasToCamera");
    registry.Add<UIFacilityNewMapButton>("UIFacilityNewMapButton");
    registry.Add<UIFacilityNewZoneButton>("UIFacilityNewZoneButton");
    registry.Add<UIFacilityUnlockButton>("UIFacilityUnlockButton");
    registry.Add<UIFacilityUpgradeButton>("UIFacilityUpgradeButton");
    registry.Add<UIIncomeVfx>("UIIncomeVfx");
    registry.Add<UIModelButtonsVisibilityController>("UIModelButtonsVisibilityController");
    registry.Add<UIModelHUDVisibilityController>("UIModelHUDVisibilityController");
    registry.Add<UIModelManualsVisibilityController>("UIModelManualsVisibilityController");
    registry.Add<UIParamEmoji>("UIParamEmoji");
    registry.Add<UIParticleEmitter>("UIParticleEmitter");
    registry.Add<UIParticlesToTarget>("UIParticlesToTarget");
    // Two separate classes, one for each suffix. No common "UIPlayerParamCell" is registered here,
    // so content has to name the exact cell it wants.
    registry.Add<UIPlayerParamCell_Happiness>("UIPlayerParamCell_Happiness");
    registry.Add<UIPlayerParamCell_Hunger>("UIPlayerParamCell_Hunger");
    registry.Add<UIPlayerParams>("UIPlayerParams");
    registry.Add<UIPlayerProgression>("UIPlayerProgression");
    registry.Add<UIProcessingBar>("UIProcessingBar");
    registry.Add<UIProgressBar>("UIProgressBar");
    registry.Add<UISaveStatusNotice>("UISaveStatusNotice");
    registry.Add<UITutorialMoveHint>("UITutorialMoveHint");
    registry.Add<UIUpgradeButton>("UIUpgradeButton");
    registry.Add<UIWorldNotification>("UIWorldNotification");
    registry.Add<UiOverlayInputBlockerController>("UiOverlayInputBlockerController");
    registry.Add<UiOverlayNonInteractiveController>("UiOverlayNonInteractiveController");
    // GameContextStartCommand has this controller injected and hides it in the first step of the
    // game start, which is how the loading screen goes away.
    registry.Add<UiOverlayScreenController>("UiOverlayScreenController");
    registry.Add<UiOverlayToolsRootContext>("UiOverlayToolsRootContext");
    registry.Add<UiOverlayUiBlockerController>("UiOverlayUiBlockerController");
    registry.Add<Unit>("Unit");
    registry.Add<UnitAnimate>("UnitAnimate");
    registry.Add<UnitCharacterMove>("UnitCharacterMove");
    registry.Add<UnitMove>("UnitMove");
    registry.Add<UnitObjects>("UnitObjects");
    registry.Add<UnitStats>("UnitStats");
    // This name and the next differ by one letter, Zone against Zones, and stand for different
    // classes. Check the text and the template argument together when editing either line.
    registry.Add<UnlockZoneByOtherFacility>("UnlockZoneByOtherFacility");
    registry.Add<UnlockZonesByOtherFacility>("UnlockZonesByOtherFacility");
    registry.Add<UpgradeVfxSetup>("UpgradeVfxSetup");
    registry.Add<VariableJoystick>("VariableJoystick");
    registry.Add<VaultCamera>("VaultCamera");
    // A dot takes the place of the C++ scope operator, so Vibrator::LocalStorageRootContext
    // becomes "Vibrator.LocalStorageRootContext". The prefix keeps it apart from
    // game::LocalStorageRootContext; with the short text, two classes would claim one name.
    registry.Add<Vibrator::LocalStorageRootContext>("Vibrator.LocalStorageRootContext");
    registry.Add<WindowsCanvas>("WindowsCanvas");
    registry.Add<WindowsManagerRootContext>("WindowsManagerRootContext");
    // The list is kept by hand: a new type needs its include above and an Add line here, and a
    // removed type has to lose both.
    registry.Add<ZoneBorderShape>("ZoneBorderShape");
}

}  // namespace game
