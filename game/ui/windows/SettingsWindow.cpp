/*
 * Ties six buttons to the player settings and shows the current values on labels. Opening binds
 * the buttons, resets the start-over count and refreshes; the settings handlers change the model,
 * and Refresh then rewrites the labels from it. Closing unbinds the buttons, and after Uninject
 * the settings handlers leave the model alone.
 */
#include "game/ui/windows/SettingsWindow.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/ui/Label.h"
#include "game/model/PlayerSettings.h"
#include "game/storage/StartOverRequest.h"
#include "game/ui/buttons/UIBasicButton.h"

#include <cmath>

namespace game {

void SettingsWindow::Inject(engine::Injector& injector) {
    injector.Into(_settings);
}

void SettingsWindow::Uninject() {
    _settings.reset();
}

std::string SettingsWindow::SoundText(bool on) {
    return on ? "SOUND: ON" : "SOUND: OFF";
}

// Rounds instead of truncating, so a product just under 70 reads 70%, not 69%.
std::string SettingsWindow::VolumeText(float volume) {
    return "VOLUME " + std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

// Any rate other than the battery one reads as 60 FPS.
std::string SettingsWindow::FrameRateText(int32_t framesPerSecond) {
    return framesPerSecond == PlayerSettings::BatteryFrameRate ? "30 FPS (BATTERY)" : "60 FPS";
}

std::string SettingsWindow::StartOverText(int32_t asked) {
    if (asked <= 0) return "START OVER";
    if (asked == 1) return "START OVER? TAP AGAIN";
    return "SURE? A BACKUP IS KEPT";
}

// A button missing from the template is skipped. A null action clears the callback, which is how
// closing uses it.
void SettingsWindow::Bind(const engine::Ref<UIBasicButton>& button, std::function<void()> action) {
    if (UIBasicButton* b = button.Get()) b->SetCallback(std::move(action));
}

void SettingsWindow::OnOpened() {
    Bind(_sound, [this] { ToggleSound(); });
    Bind(_volumeDown, [this] { ChangeVolume(-VolumeStep); });
    Bind(_volumeUp, [this] { ChangeVolume(VolumeStep); });
    Bind(_frameRate, [this] { ToggleFrameRate(); });
    Bind(_close, [this] { Close(); });
    Bind(_startOver, [this] { StartOver(); });
    // The same instance serves later openings, so an unfinished question has to be cleared here.
    _asked = 0;
    Refresh();
}

void SettingsWindow::OnBeforeClose() {
    // A tap while the window closes does nothing.
    for (auto* button : {&_sound, &_volumeDown, &_volumeUp, &_frameRate, &_close, &_startOver})
        Bind(*button, nullptr);
}

void SettingsWindow::ToggleSound() {
    if (_settings) _settings->SetSoundOn(!_settings->SoundOn());
    Refresh();
}

// Rounding to the nearest step keeps float error from building up: 0.8 less 0.1 is about 0.7,
// which rounds to 7 steps and is stored as 7 * 0.1.
void SettingsWindow::ChangeVolume(float by) {
    // Whole steps, so ten taps down reach silence exactly.
    if (_settings)
        _settings->SetVolume(std::round((_settings->Volume() + by) / VolumeStep) * VolumeStep);
    Refresh();
}

void SettingsWindow::ToggleFrameRate() {
    if (!_settings) return;
    _settings->SetFrameRate(_settings->FrameRate() == PlayerSettings::BatteryFrameRate
                                ? PlayerSettings::NormalFrameRate
                                : PlayerSettings::BatteryFrameRate);
    // The display is told separately, with the rate read back from the settings.
    engine::DisplaySettings::SetTargetFrameRate(_settings->FrameRate());
    Refresh();
}

void SettingsWindow::StartOver() {
    // The first two taps raise _asked to 1 and then 2, each changing the label; the third finds 2
    // < 2 false and goes on.
    if (_asked < StartOverQuestions) {
        ++_asked;
        Refresh();
        return;
    }
    // Unbound first, so another tap can't make a second request while the run ends.
    Bind(_startOver, nullptr);
    engine::World& world = object().world();
    world.Service<StartOverRequest>().Request();
    // Ending the run lets every model write its last save before it is kept.
    world.RequestQuit(0);
}

// The start-over label depends only on _asked, so it is written before the check for settings.
void SettingsWindow::Refresh() {
    if (engine::UILabel* l = _startOverLabel.Get()) l->SetText(StartOverText(_asked));
    if (!_settings) return;
    if (engine::UILabel* l = _soundLabel.Get()) l->SetText(SoundText(_settings->SoundOn()));
    if (engine::UILabel* l = _volumeLabel.Get()) l->SetText(VolumeText(_settings->Volume()));
    if (engine::UILabel* l = _frameRateLabel.Get())
        l->SetText(FrameRateText(_settings->FrameRate()));
}

void SettingsWindow::DescribeFields(engine::FieldSet& f) {
    f.Field("Sound", &SettingsWindow::_sound)
        .Field("VolumeDown", &SettingsWindow::_volumeDown)
        .Field("VolumeUp", &SettingsWindow::_volumeUp)
        .Field("FrameRate", &SettingsWindow::_frameRate)
        .Field("Close", &SettingsWindow::_close)
        .Field("StartOver", &SettingsWindow::_startOver)
        .Field("StartOverLabel", &SettingsWindow::_startOverLabel)
        .Field("SoundLabel", &SettingsWindow::_soundLabel)
        .Field("VolumeLabel", &SettingsWindow::_volumeLabel)
        .Field("FrameRateLabel", &SettingsWindow::_frameRateLabel);
}

}  // namespace game
