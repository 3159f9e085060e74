/*
 * Runs a poison on one limb: it activates on the first frame, ages each frame, passes itself on
 * once to the neighbouring limbs and removes itself after its lifespan. Spread picks the
 * neighbours from the circulation, Reach calls Poison for each, and Poison either adds a component
 * of the same class or activates the one already there.
 */
#include "bodies/poisons/poison_spread.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

/// Keeps a poison that names no speed from spreading never.
constexpr float kLeastSpreadSpeed = 0.0001f;

bool IsIntact(const CirculationBehaviour& circulation) {
  return !circulation.IsDisconnected && circulation.Limb &&
         !circulation.Limb->PhysicalBehaviour->isDisintegrated;
}

}  // namespace

COMPONENT(PoisonSpreadBehaviour) { type.Saved(FIELDS(Spreads, Limb, LifeTime, HasSpread, Fingerprint)); }

void PoisonSpreadBehaviour::OnFirstFrame() {
  if (!Limb) Limb = object->GetComponent<LimbBehaviour>();
  if (!Limb) {
    Destroy(this);
    return;
  }
  Activate();
}

void PoisonSpreadBehaviour::OnFrame() {
  if (!Limb) {
    Destroy(this);
    return;
  }
  LifeTime += Time::Delta();
  Spread();
  if (LifeTime > Lifespan()) Destroy(this);
}

float PoisonSpreadBehaviour::GetFingerprintValue() {
  const float value = Fingerprint.at(fingerprintPosition);
  // With 64 values, position 63 is followed by 0.
  fingerprintPosition = (fingerprintPosition + 1) % static_cast<int>(Fingerprint.size());
  return value;
}

void PoisonSpreadBehaviour::Spread() {
  // The wait is the inverse of the speed: at the default 1, it spreads once LifeTime passes 1
  // second, at 20 after 0.05 seconds.
  if (!Spreads || HasSpread || LifeTime <= 1 / Max(SpreadSpeed(), kLeastSpreadSpeed)) return;
  const CirculationBehaviour& circulation = *Limb->CirculationBehaviour;
  // A torn-off limb no longer reaches up to its source, but still feeds what hangs on it.
  if (!circulation.IsDisconnected && circulation.Source && IsIntact(*circulation.Source))
    Reach(*circulation.Source);
  // Loops over a copy of the list, because Reach can run another poison's Activate, and that may
  // change the circulation.
  for (const Ref<CirculationBehaviour>& next : std::vector(circulation.PushesTo))
    if (next && IsIntact(*next)) Reach(*next);
  HasSpread = true;
}

void PoisonSpreadBehaviour::Reach(const CirculationBehaviour& circulation) {
  if (const Ref<PoisonSpreadBehaviour> spread = Poison(*circulation.Limb, GetType(), Fingerprint))
    OnPoisonOther(*spread);
}

Ref<PoisonSpreadBehaviour> PoisonSpreadBehaviour::Poison(LimbBehaviour& limb, const TypeInfo& type,
                                                         const std::vector<float>& fingerprint) {
  // This also ends the back-and-forth between neighbours: a poison that spreads back to a limb
  // still carrying it finds the component there and adds no second one. The null result keeps
  // OnPoisonOther from being called for it.
  if (const Ref<PoisonSpreadBehaviour> present =
          limb.object->GetComponent(type).As<PoisonSpreadBehaviour>()) {
    if (present->AllowMultipleActivations()) present->Activate();
    return nullptr;
  }
  const Ref<PoisonSpreadBehaviour> poison = limb.object->AddComponent(type).As<PoisonSpreadBehaviour>();
  poison->Limb = limb;
  poison->Fingerprint = fingerprint;
  return poison;
}

}  // namespace game
