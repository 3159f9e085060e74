#include "world/maps/map_light.h"

#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

const Symbol kGlowIntensity("_GlowIntensity");
/// A fresh sandbox lights up this many steps of `Order` after it has loaded.
constexpr int kStartDelayFactor = 4;
/// The delay before switching on is longer by up to this share, so that lights of one order differ.
constexpr float kRandomDelayShare = 0.1f;

}  // namespace

COMPONENT(MapLightBehaviour) {
  type.Authored(FIELDS(TimeIntervalInSeconds, Order, Switches, OnGroup, OffGroup, AudioSource, OnActivate,
                       OnDeactivate, FlickerIntensity));
  type.Runtime(FIELDS(spriteRenderer, Activated, propertyBlock));
  type.Operations(METHODS(ActivateInstantly, DeactivateInstantly));
}

void MapLightBehaviour::OnCreate() {
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  if (spriteRenderer) propertyBlock = spriteRenderer->values;
}

void MapLightBehaviour::OnFirstFrame() {
  Activated = StartEnabled();
  UpdateActivated(!StartEnabled());
  // Even when the map's floodlights are off: that setting acts only when it changes, or at a room clear.
  Activate(kStartDelayFactor);
}

void MapLightBehaviour::Activate(int delayFactor) {
  pending.Stop();
  const float delay = TimeIntervalInSeconds * Random::Range(1, 1 + kRandomDelayShare) *
                      (Order + static_cast<float>(delayFactor));
  pending = StartRoutine(SwitchOn(delay));
}

void MapLightBehaviour::Deactivate(int delayFactor) {
  pending.Stop();
  pending = StartRoutine(SwitchOff(TimeIntervalInSeconds * (Order + static_cast<float>(delayFactor))));
}

void MapLightBehaviour::ActivateInstantly() {
  pending.Stop();
  Activated = true;
  UpdateActivated(false);
}

void MapLightBehaviour::DeactivateInstantly() {
  pending.Stop();
  Activated = false;
  UpdateActivated(false);
}

Routine MapLightBehaviour::SwitchOn(float delay) {
  co_await Seconds(delay);
  Activated = true;
  UpdateActivated(true);
}

Routine MapLightBehaviour::SwitchOff(float delay) {
  co_await Seconds(delay);
  Activated = false;
  PlaySwitch();
  UpdateActivated(false);
}

void MapLightBehaviour::PlaySwitch() {
  if (AudioSource && !Switches.empty()) AudioSource->PlayOneShot(Utils::PickRandom(Switches));
}

void MapLightBehaviour::UpdateActivated(bool playSound) {
  float glow = 0;
  if (Activated) {
    OnActivate();
    if (playSound) PlaySwitch();
    if (OnGroup) OnGroup->SetActive(true);
    glow = 1;
  } else {
    OnDeactivate();
    if (OnGroup) OnGroup->SetActive(false);
  }
  propertyBlock.SetFloat(kGlowIntensity, glow);
  if (OffGroup) OffGroup->SetActive(!Activated);
  // The block holds nothing else that changes, so writing back its one value spares a copy.
  if (spriteRenderer) spriteRenderer->values.SetFloat(kGlowIntensity, glow);
}

}  // namespace game
