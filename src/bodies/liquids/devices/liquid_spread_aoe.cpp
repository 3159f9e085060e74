#include "bodies/liquids/devices/liquid_spread_aoe.h"

#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/blood_container.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

/// A splash reaches further than its own share.
constexpr float kSplashFactor = 3;

}  // namespace

COMPONENT(LiquidSpreadAoEBehaviour) {
  type.Authored(FIELDS(LiquidContainer, AmountMultiplier, LimbsOnly, SpreadOnStart, Range, Mask));
  type.Operations(METHODS(Spread));
}

void LiquidSpreadAoEBehaviour::OnFirstFrame() {
  if (SpreadOnStart) Spread();
}

void LiquidSpreadAoEBehaviour::Spread() {
  if (!LiquidContainer) return;
  const Overlaps hits =
      physics::OverlapCircle(object->Position(), Range, QueryFilter(Mask).AtMost(MaxColliders));
  if (hits.empty()) return;
  const float share = LiquidContainer->TotalLiquidAmount() * AmountMultiplier /
                      static_cast<float>(hits.size()) * kSplashFactor;
  // The hooks of a kind may change the source, so the kinds are read before anything is given.
  const BloodContainer::Entries kinds = LiquidContainer->LiquidDistribution();
  for (const Ref<Collider>& hit : hits) {
    if (!hit) continue;
    const Ref<BloodContainer> target = hit->object->GetComponent<BloodContainer>();
    if (!target || (LimbsOnly && !hit->object->GetComponent<LimbBehaviour>())) continue;
    for (const BloodContainer::Entry& entry : kinds) target->AddLiquid(entry.liquid, share);
  }
}

}  // namespace game
