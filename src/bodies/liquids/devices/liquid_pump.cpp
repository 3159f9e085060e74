/*
 * Keeps a pump's mode and makes its display, motor sound and shaking match it. The menu, signals
 * and operations change the mode through SetMode, which then refreshes display and sound and
 * raises OnSwitch. The shaking reads the mode afresh in each physics step. Others learn of the
 * mode through Pressure; nothing here moves liquid.
 */
#include "bodies/liquids/devices/liquid_pump.h"

#include <cmath>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

/// The display's own values stand for a copy of its material, so that each pump shows its own mode.
const Symbol kLedMultiply("_LEDMultiply");

}  // namespace

COMPONENT(LiquidPumpBehaviour) {
  type.Saved(FIELDS(Mode));
  type.Authored(FIELDS(Push, Pull, Idle, DisplayRenderer, VibrateForce, VibrateRotationSpeed,
                       PhysicalBehaviour, audioSource, OnSwitch));
  type.Operations(METHODS(SetMode, NextMode, PreviousMode));
  type.Receives<msg::Use>(&LiquidPumpBehaviour::Use);
}

void LiquidPumpBehaviour::OnFirstFrame() {
  using enum PressureDirection;
  const auto offer = [this](PressureDirection mode, const char* identity, const char* label,
                            const char* description) {
    // The condition fails for the mode that the pump is already in. The mode is captured by value,
    // because the entry outlives this call.
    AddContextMenuButton(this, {[this, mode] { return Pressure() != mode; }, identity, label, description,
                                [this, mode] { SetMode(mode); }});
  };
  offer(Pull, "setPumpToPull", "Depressurise", "Depressurise the connected container");
  offer(Push, "setPumpToPush", "Pressurise", "Pressurise the connected container");
  offer(None, "setPumpToIdle", "Set to idle", "Stop affecting pressure");
  UpdateDisplayTexture();
  UpdateSound();
}

void LiquidPumpBehaviour::OnEnable() {
  // The mode outlasts a spell of being disabled, so the motor, which OnDisable stopped, picks up
  // again here.
  UpdateDisplayTexture();
  UpdateSound();
}

void LiquidPumpBehaviour::OnDisable() {
  if (audioSource) audioSource->Stop();
}

void LiquidPumpBehaviour::Use(const ActivationPropagation& signal) {
  signal.Channel == ActivationPropagation::Red ? PreviousMode() : NextMode();
}

void LiquidPumpBehaviour::SetMode(PressureDirection mode) {
  if (!enabled) return;
  // Compared before the change, so choosing the current mode again refreshes the display and sound
  // but raises no event. Listeners are called last and find everything already in the new mode.
  const bool changes = Mode != mode;
  Mode = mode;
  UpdateDisplayTexture();
  UpdateSound();
  if (changes) OnSwitch();
}

// In the order Push, Pull, None, round and round.
void LiquidPumpBehaviour::NextMode() {
  using enum PressureDirection;
  // In this scope Push and Pull are the modes; without the using line they would name the sprites
  // of the class.
  SetMode(Mode == Push ? Pull : Mode == Pull ? None : Push);
}

void LiquidPumpBehaviour::PreviousMode() {
  using enum PressureDirection;
  SetMode(Mode == Push ? None : Mode == Pull ? Push : Pull);
}

const Asset<Sprite>& LiquidPumpBehaviour::GetTargetDisplayTexture() const {
  switch (Mode) {
    case PressureDirection::Push: return Push;
    case PressureDirection::Pull: return Pull;
    default: return Idle;
  }
}

void LiquidPumpBehaviour::UpdateDisplayTexture() {
  const Asset<Sprite>& pattern = GetTargetDisplayTexture();
  if (DisplayRenderer && pattern) DisplayRenderer->values.SetSprite(kLedMultiply, *pattern);
}

void LiquidPumpBehaviour::UpdateSound() {
  if (!audioSource) return;
  if (!enabled || Mode == PressureDirection::None) {
    audioSource->Stop();
    return;
  }
  audioSource->pitch = Mode == PressureDirection::Pull ? 0.85f : 1.f;
  // A motor that is already running only changes its pitch, without being started again.
  if (!audioSource->IsPlaying()) audioSource->Play();
}

Vec2 LiquidPumpBehaviour::ForceVector() const {
  const float angle = Time::Now() * VibrateRotationSpeed;
  return VibrateForce * Vec2{std::cos(angle), std::sin(angle)};
}

void LiquidPumpBehaviour::OnPhysicsStep() {
  if (Mode == PressureDirection::None || !PhysicalBehaviour) return;
  // ForceVector turns in a circle, so negating it only puts the shaking half a turn out of step;
  // both modes shake equally hard.
  const Vec2 force = Mode == PressureDirection::Push ? ForceVector() : -ForceVector();
  PhysicalBehaviour->rigidbody->AddRelativeForce(force);
}

}  // namespace game
