/*
 * Plays the interface's sounds through one audio source and subscribes them to the scene's
 * controls. Refresh walks all selectable controls, inactive ones included, and gives buttons and
 * toggles the blip and sliders the scroll sound. Sliders go through OnSliderMoved, which thins out
 * the stream of change events that a drag raises.
 */
#include "interaction/dialogs/ui_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"

namespace game {
namespace {

/// The share of the scroll clip that plays before a slider may start it again.
constexpr float kScrollSpacing = 0.2f;

}  // namespace

COMPONENT(UISoundBehaviour) {
  type.Authored(FIELDS(AudioSource, DefaultClip, WarningClip, ErrorClip, ScrollClip));
  type.Operations(METHODS(Blip, Warning, Error, Scroll));
}

void UISoundBehaviour::Refresh() {
  if (!Main) return;
  const auto attach = [](auto& event, void (UISoundBehaviour::*sound)()) {
    // Removing first keeps a second Refresh from subscribing a control twice, which would play its
    // sound twice.
    event.Remove(Main);
    event.Add(Main.Get(), sound);
  };
  for (Ref<Selectable> control : FindComponents<Selectable>(Search::IncludeInactive)) {
    if (const Ref<Button> button = control.As<Button>()) {
      if (button->object->Tag() != "NoSoundButton") attach(button->onClick, &UISoundBehaviour::Blip);
    } else if (const Ref<Toggle> toggle = control.As<Toggle>()) {
      attach(toggle->onValueChanged, &UISoundBehaviour::Blip);
    } else if (const Ref<Slider> slider = control.As<Slider>()) {
      attach(slider->onValueChanged, &UISoundBehaviour::OnSliderMoved);
    }
  }
}

void UISoundBehaviour::Blip() { AudioSource->PlayOneShot(DefaultClip); }

void UISoundBehaviour::Warning() { AudioSource->PlayOneShot(WarningClip); }

void UISoundBehaviour::Error() { AudioSource->PlayOneShot(ErrorClip); }

void UISoundBehaviour::Scroll() {
  // Noted here rather than in OnSliderMoved, so a direct call to Scroll also delays the next
  // slider sound.
  lastScrollTime = Time::RealNow();
  AudioSource->PlayOneShot(ScrollClip);
}

void UISoundBehaviour::OnSliderMoved() {
  // With a clip of 0.5 seconds, a moving slider restarts it after more than 0.1 seconds, or at
  // once if the source has gone quiet.
  if (Time::RealNow() - lastScrollTime > kScrollSpacing * ScrollClip->length || !AudioSource->IsPlaying())
    Scroll();
}

}  // namespace game
