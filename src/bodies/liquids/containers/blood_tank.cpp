/*
 * Gives a liquid holder four modes and turns the current one into a pressure direction, particles,
 * sound and a text display. Menu entries, signals and the stepping methods all go through
 * `SetMode`, which calls `UpdateActivation` to start or stop the effects. The loss of liquid
 * itself happens frame by frame in `Spill`, while the mode is `Drain`. Droplets that land on
 * another holder give it liquid through `OnDropletCollide`.
 */
#include "bodies/liquids/containers/blood_tank.h"

#include <algorithm>
#include <cctype>

#include "bodies/blood/droplet_emitter.h"
#include "bodies/liquids/containers/liquid_container_controller.h"
#include "bodies/liquids/outflow.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/text/world_text.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"
#include "world/environment/water.h"

namespace game {
namespace {

// Has to equal the number of modes, whose values run from 0 without gaps, or stepping would skip
// modes or reach values that are none.
constexpr int kModeCount = 4;
/// Less than this shows no outflow.
constexpr float kLeastOutflow = 0.001f;
// Multiplied by the fill from 0 to 1: 7 of 14 units give a speed of 2.5.
constexpr float kSpeedPerFill = 5;
constexpr float kSprayRate = 120;  // particles per second
constexpr Vec2 kEjectionPerSpeed{0.25f, 0.35f};

using TankMode = BloodTankBehaviour::TankMode;

// The character goes through `unsigned char` because `std::toupper` is undefined for negative
// values.
std::string Upper(TankMode mode) {
  std::string name = EnumName(mode);
  std::ranges::transform(name, name.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

}  // namespace

ENUM(BloodTankBehaviour::TankMode, Push, Pull, Idle, Drain);

COMPONENT(BloodTankBehaviour) {
  type.Saved(FIELDS(Mode, DrainRate));
  type.Authored(FIELDS(BloodDrainParticles, WaterPuffParticles, PhysicalParticles, ModeDisplay,
                       LiquidContainer, phys, DrainAudio, OnSwitch));
  type.Operations(METHODS(NextMode, PreviousMode, UpdateActivation));
  type.Receives<msg::Use>(&Self::Use);
}

// `Drain` answers the same as `Pull`, so whoever asks for the direction cannot tell the two apart.
BloodContainer::PressureDirection BloodTankBehaviour::Pressure() const {
  switch (Mode) {
    case TankMode::Push: return PressureDirection::Push;
    case TankMode::Pull:
    case TankMode::Drain: return PressureDirection::Pull;
    default: return PressureDirection::None;
  }
}

void BloodTankBehaviour::OnCreate() {
  if (!phys) phys = PhysicalBehaviour::Of(object);
  if (PhysicalParticles) PhysicalParticles->OnCollide.Add(this, &BloodTankBehaviour::OnDropletCollide);
}

void BloodTankBehaviour::OnFirstFrame() {
  struct Offer {
    TankMode mode;
    const char *identity, *label, *description;
  };
  static constexpr Offer kOffers[] = {
      {TankMode::Push, "setToPush", "Set to push", "Set tank to push mode"},
      {TankMode::Pull, "setToPull", "Set to pull", "Set tank to pull mode"},
      {TankMode::Idle, "setToIdle", "Set to idle", "Set tank to idle mode"},
      {TankMode::Drain, "setToDrain", "Set to drain", "Set tank to drain mode"},
  };
  // The condition of each entry leaves out the mode that the tank is already in.
  for (const Offer& offer : kOffers)
    AddContextMenuButton(this,
                         {[this, mode = offer.mode] { return Mode != mode; }, offer.identity, offer.label,
                          offer.description, [this, mode = offer.mode] { SetMode(mode); }});
  // Brings the effects and the display into line with a `Mode` that was saved or authored, which
  // did not come through `SetMode`.
  UpdateActivation();
}

// Red steps backwards; every other channel steps forwards.
void BloodTankBehaviour::Use(const ActivationPropagation& signal) {
  if (signal.Channel == ActivationPropagation::Red)
    PreviousMode();
  else
    NextMode();
}

void BloodTankBehaviour::NextMode() {
  // Wraps from `Drain` to `Push`: (3 + 1) % 4 = 0.
  SetMode(static_cast<TankMode>((static_cast<int>(Mode) + 1) % kModeCount));
}

void BloodTankBehaviour::PreviousMode() {
  // The count is added first because the remainder of a negative number is negative in C++. From
  // `Push`, (0 + 4 - 1) % 4 = 3, which is `Drain`.
  SetMode(static_cast<TankMode>((static_cast<int>(Mode) + kModeCount - 1) % kModeCount));
}

void BloodTankBehaviour::SetMode(TankMode mode) {
  const bool changes = Mode != mode;
  Mode = mode;
  UpdateActivation();
  // Raised last, so that listeners find the new mode and its effects in place, and not at all when
  // the same mode is chosen again.
  if (changes) OnSwitch();
}

void BloodTankBehaviour::UpdateActivation() {
  if (Mode == TankMode::Drain) {
    // Without puff particles the tank counts as being in the air. This only picks what to start;
    // `Spill` looks again in every frame, as the tank may move in or out of water.
    const bool underWater =
        WaterPuffParticles && WaterBehaviour::IsPointUnderWater(WaterPuffParticles->object->Position());
    if (ParticleSystem* const outflow = underWater ? WaterPuffParticles.Get() : BloodDrainParticles.Get())
      outflow->Play();
  } else {
    if (BloodDrainParticles) BloodDrainParticles->Stop();
    if (WaterPuffParticles) WaterPuffParticles->Stop();
    if (PhysicalParticles) PhysicalParticles->SpawningChance = 0;
    if (DrainAudio) DrainAudio->Stop();
  }
  if (ModeDisplay) ModeDisplay->SetText(Upper(Mode));
}

void BloodTankBehaviour::OnFrame() {
  BloodContainer::OnFrame();
  if (LiquidContainer) {
    // `ScaledLiquidAmount` is a share of the limits, so 3.5 of 14 units show as 0.25.
    LiquidContainer->FillPercentage = Clamp01(ScaledLiquidAmount());
    LiquidContainer->SetColor(GetComputedColor());
  }
  switch (Mode) {
    case TankMode::Push:
    case TankMode::Pull:
      if (PhysicalParticles) PhysicalParticles->SpawningChance = 0;
      if (BloodDrainParticles) BloodDrainParticles->Stop();
      if (WaterPuffParticles) WaterPuffParticles->Stop();
      break;
    case TankMode::Drain: Spill(); break;
    default: break;
  }
}

void BloodTankBehaviour::Spill() {
  // Taken out before anything is shown, so colour, speed and droplets go by what is left after
  // this frame.
  Drain(DrainRate * Time::Delta());
  const Outflow outflow{BloodDrainParticles.Get(), WaterPuffParticles.Get(), DrainAudio.Get(), kSprayRate};
  const Color colour = GetComputedColor();
  const bool inTheAir = outflow.Show(colour, TotalLiquidAmount() > kLeastOutflow);
  FancyBloodSplatController* const droplets = PhysicalParticles.Get();
  if (!inTheAir) {
    // Droplets keep the chance they were last given, so it has to be set to zero when the outflow
    // ends or goes under water.
    if (droplets) droplets->SpawningChance = 0;
    return;
  }
  const float speed = ScaledLiquidAmount() * kSpeedPerFill;
  if (BloodDrainParticles) BloodDrainParticles->speed.ScaleTo(speed);
  if (droplets) {
    droplets->DecalColourMultiplier = colour;
    droplets->EjectionForce = kEjectionPerSpeed * speed;
    droplets->SpawningChance = TotalLiquidAmount();
  }
}

void BloodTankBehaviour::OnDropletCollide(Ref<Collider> collider) {
  if (!collider) return;
  // Copies rather than transfers, because `Spill` has already taken the liquid out of the tank; a
  // transfer would take it twice.
  if (const Ref<BloodContainer> target = collider->object->GetComponent<BloodContainer>())
    CopyTo(DrainRate * Time::Delta(), *target, true);
}

}  // namespace game
