#include "bodies/syringes/pink_syringe.h"

#include "bodies/liquids/liquid.h"
#include "core/utils/numbers.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kLeastPortion = 0.05f, kLargestPortion = 0.4f;  // units

}  // namespace

COMPONENT(PinkSyringe) { type.Saved(FIELDS(Fingerprint)); }

void PinkSyringe::CreateNewFingerprint() {
  fingerprintPosition = 0;
  Fingerprint.assign(kFingerprintLength, 0);
  for (float& value : Fingerprint) value = Random::Range(-1, 1);
}

float PinkSyringe::GetFingerprintValue() {
  const float value = Fingerprint.at(fingerprintPosition);
  fingerprintPosition = (fingerprintPosition + 1) % static_cast<int>(Fingerprint.size());
  return value;
}

void PinkSyringe::OnFirstFrame() {
  // Unlike the other syringes, one that is rebuilt with its needle in something stays idle there until it
  // lodges anew.
  if (Fingerprint.empty()) CreateNewFingerprint();
  AddButtons();
  FollowRecipe();
  NewlySpawned = false;
}

void PinkSyringe::FollowRecipe() {
  const float portion = Utils::MapRange(-1, 1, kLeastPortion, kLargestPortion, GetFingerprintValue());
  const float enough = Limits().y - kSmallestFloat;
  if (enough <= 0) return;
  // Whole passes are tested, so the recipe may list more than fits: the syringe clips what it takes.
  float total = 0;
  for (int pass = 0; pass < kMostPasses && total < enough; ++pass) {
    for (const Candidate& candidate : kCandidates) {
      if (GetFingerprintValue() <= candidate.threshold) continue;
      const Liquid* kind = Liquid::GetLiquid(candidate.id);
      if (!kind) continue;
      liquids.push_back({kind, portion});
      total += portion;
      if (NewlySpawned) AddLiquid(kind, portion);
    }
  }
}

void PinkSyringe::OnPhysicsStep() {
  if (!Finite) {
    const float refill = TransferRate * (Limits().y - TotalLiquidAmount());
    // The kinds' hooks cannot change the recipe, and destruction waits, so the list can be walked as it is.
    for (const Portion& entry : liquids) AddLiquid(entry.l, refill * entry.amount);
  }
  SyringeBehaviour::OnPhysicsStep();
}

}  // namespace game
