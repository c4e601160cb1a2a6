#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "game/model/ModelFwd.h"
#include "game/ui/windows/AWindowWithArgs.h"
#include "game/ui/windows/SettingsWindowRequest.h"

#include <memory>
#include <string>

namespace game {

class UIBasicButton;

// The player's comfort settings (Resources/Windows/SettingsWindow): sound on
// or off, the volume in steps of VolumeStep, and 60 or 30 frames a second
// (the battery mode). Changes are kept at once and take effect at once.
// START OVER asks twice; the third tap ends the run for a fresh game, the old
// save kept as a backup first. Closing the window forgets the question.
class SettingsWindow : public AWindowWithArgs<SettingsWindowRequest> {
public:
    static constexpr float VolumeStep = 0.1f;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    static void DescribeFields(engine::FieldSet& f);

    void ToggleSound();
    void ChangeVolume(float by);
    void ToggleFrameRate();
    void StartOver();

    static std::string SoundText(bool on);
    static std::string VolumeText(float volume);
    static std::string FrameRateText(int32_t framesPerSecond);
    // The START OVER button's text after `asked` questions (0, 1 or 2).
    static std::string StartOverText(int32_t asked);
    static constexpr int32_t StartOverQuestions = 2;

protected:
    void OnOpened() override;
    void OnBeforeClose() override;

private:
    void Refresh();
    void Bind(const engine::Ref<UIBasicButton>& button, std::function<void()> action);

    std::shared_ptr<PlayerSettings> _settings;
    engine::Ref<UIBasicButton> _sound;
    engine::Ref<UIBasicButton> _volumeDown;
    engine::Ref<UIBasicButton> _volumeUp;
    engine::Ref<UIBasicButton> _frameRate;
    engine::Ref<UIBasicButton> _close;
    engine::Ref<UIBasicButton> _startOver;
    engine::Ref<engine::UILabel> _startOverLabel;
    int32_t _asked = 0;
    engine::Ref<engine::UILabel> _soundLabel;
    engine::Ref<engine::UILabel> _volumeLabel;
    engine::Ref<engine::UILabel> _frameRateLabel;
};

}  // namespace game
