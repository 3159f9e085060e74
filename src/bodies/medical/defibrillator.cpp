/*
 * Runs one shock at a time as a coroutine: a warning, a wait for the charge, the discharge of both
 * pads, and a wait for the indicator sound. `busy` spans all of it and turns away further use.
 * Disabling ends the coroutine at whatever point it has reached, and before the discharge that
 * means no shock.
 */
#include "bodies/medical/defibrillator.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/world_text.h"

namespace game {
namespace {

constexpr float kChargeTime = 2;  // seconds
constexpr float kPadCharge = 0.2f;
/// The contact face of a pad, in its own space, and how far it reaches.
constexpr Vec2 kPadFace{-0.1f, 0};
constexpr float kPadReach = 0.1f;
constexpr float kAdrenalinePerShock = 20;

}  // namespace

COMPONENT(DefibrillatorBehaviour) {
  type.Authored(FIELDS(PhysicalBehaviour, StandClearClip, AudioIndicator, TextScreen, Pad1, Pad2, PadLayer));
  type.Runtime(GETTERS(IsBusy));
  type.Receives<msg::Use>(&DefibrillatorBehaviour::Use);
}

void DefibrillatorBehaviour::Show(std::string_view text) {
  if (TextScreen) TextScreen->SetText(text);
}

void DefibrillatorBehaviour::OnFirstFrame() { Show(""); }

void DefibrillatorBehaviour::OnEnable() {
  if (TextScreen) TextScreen->enabled = true;
}

void DefibrillatorBehaviour::OnDisable() {
  StopAllRoutines();
  if (TextScreen) TextScreen->enabled = false;
  Show("");
  // The stopped coroutine cannot clear this itself, and left set it would block every later shock.
  busy = false;
}

void DefibrillatorBehaviour::Use() {
  if (enabled && !busy) StartRoutine(Shock());
}

Routine DefibrillatorBehaviour::Shock() {
  busy = true;
  Show("STAND BY");
  if (PhysicalBehaviour && StandClearClip) PhysicalBehaviour->PlayClipOnce(StandClearClip);
  co_await Seconds(kChargeTime);
  Show("CLEAR");
  if (PhysicalBehaviour && AudioIndicator) PhysicalBehaviour->PlayClipOnce(AudioIndicator);
  for (const Ref<game::PhysicalBehaviour>& pad : {Pad1, Pad2})
    if (pad) Discharge(*pad);
  // Keeps "CLEAR" on the screen, and the machine busy, for as long as the clip lasts. Without a
  // clip there is nothing to wait for.
  co_await Seconds(AudioIndicator ? AudioIndicator->length : 0);
  Show("");
  busy = false;
}

// Each collider of a limb under the pad counts, so a limb under both pads is shocked twice.
void DefibrillatorBehaviour::Discharge(game::PhysicalBehaviour& pad) {
  // Charge adds up: each discharge puts 0.2 on top of what the pad still holds, even if nothing
  // lies under it.
  pad.SetCharge(pad.Charge() + kPadCharge);
  // Taken through the pad's transform, so the contact face turns and moves with the pad.
  const Vec2 face = pad.object->TransformPoint(kPadFace);
  for (const Ref<Collider>& collider :
       physics::OverlapCircle(face, kPadReach, QueryFilter(PadLayer).AtMost(MaxCollidersPerPad))) {
    if (!collider) continue;
    const Ref<CirculationBehaviour> circulation = collider->object->GetComponent<CirculationBehaviour>();
    if (!circulation) continue;
    circulation->BloodFlow = 1;
    // Restores the limb's original role, so a limb that was no pump at first does not become one.
    circulation->IsPump = circulation->WasInitiallyPumping;
    if (const LimbBehaviour* limb = circulation->Limb.Get(); limb && limb->Person) {
      // Setting this twice changes nothing, but the adrenaline below adds up: one collider under
      // both pads brings 2 x 20 = 40.
      limb->Person->Consciousness = 1;
      limb->Person->AdrenalineLevel += kAdrenalinePerShock;
    }
  }
}

}  // namespace game
