/*
 * Turns shots and withdrawn blades into holes, and lets each hole drain the container it belongs
 * to. `Pierce` finds the place on the body and `CreateHole` makes a child object there and notes
 * it in `holes`. That list is what gets saved: it is copied out before serialising, and the first
 * frame rebuilds the child objects from the copy. From then on each hole works alone in the
 * physics step, taking liquid from `Source` and sending out droplets that can fill other holders.
 */
#include "bodies/liquids/containers/container_leaks.h"

#include <cmath>

#include "bodies/blood/droplet_emitter.h"
#include "bodies/liquids/outflow.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/stabbing.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/prefab.h"
#include "interaction/context_menu/context_menu_options.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

// The weakest shot, at 0.2, lies above this, so shots are not refused by `CreateHole`.
constexpr float kLeastIntensity = 0.1f;
// Lowest and highest intensity: a damage of 0.05 counts as 0.2, and one of 80 as 5.
constexpr Vec2 kShotIntensity{0.2f, 5};
// As much as the strongest shot.
constexpr float kStabIntensity = 5;
/// Units per physics step, for each unit of intensity.
constexpr float kDrainPerIntensity = 0.05f;
/// How far out from the surface a hit lands, before it is brought back onto the body.
constexpr float kShotOffset = 0.1f;
/// How far a hole sits out along its direction.
constexpr float kHoleOffset = 0.03f;

// The spray of a hole.
constexpr float kBaseSpeed = 0.5f;
constexpr float kSprayRate = 16;  // particles per second
constexpr Vec2 kEjectionPerSpeed{0.25f, 0.3f};

}  // namespace

STRUCT(LiquidContainerLeakingBehaviour::Hole) { type.Saved(FIELDS(LocalPos, LocalDir, Intensity)); }

COMPONENT(LiquidContainerLeakingBehaviour) {
  type.Saved(FIELDS(DrainIntensityMultiplier, VisualPressureMultiplier, SerialisableHoles, HasHoles));
  type.Authored(FIELDS(PhysicalBehaviour, HolePrefab, Source));
  type.Operations(METHODS(Repair));
  type.Receives<msg::Shot>(&Self::Shot);
  // The far side gets a hole of its own, through the same handler as the entry.
  type.Receives<msg::ExitShot>(&Self::Shot);
  type.Receives<msg::Unstabbed>(&Self::Unstabbed);
  type.Receives<msg::Repair>(&Self::Repair);
  type.Receives<msg::OnBeforeSerialise>(&Self::OnBeforeSerialise);
}

void LiquidContainerLeakingBehaviour::OnFirstFrame() {
  if (!PhysicalBehaviour) PhysicalBehaviour = PhysicalBehaviour::Of(object);
  AddContextMenuButton(this, {[this] { return !holes.empty(); }, "repairLiquidHoles", "Repair holes",
                              "Repairs holes in liquid container", [this] { Repair(); }});
  if (HasHoles)
    for (const Hole& hole : std::vector<Hole>(SerialisableHoles))
      CreateHole(hole.LocalPos, hole.LocalDir, hole.Intensity);
  // `CreateHole` has put them into `holes` again, and the saved list is filled anew before the
  // next save.
  SerialisableHoles.clear();
}

void LiquidContainerLeakingBehaviour::CreateHole(Vec2 localPosition, Vec2 localDirection, float intensity) {
  // The negated test also refuses an intensity that is not a number.
  if (!(intensity >= kLeastIntensity)) {
    LogError(
        "Attempt to create drain hole with intensity {}. Intensity needs to be greater than or equal to 0.1",
        intensity);
    return;
  }
  // Made as a child of the container, which is how `Repair` finds it again.
  const Ref<GameObject> hole = Instantiate(HolePrefab, object);
  const float length = Length(localDirection);
  // A direction of no length would divide by zero; such a hole stays exactly at its position.
  const Vec2 unit = length > 1e-5f ? localDirection / length : Vec2{};
  hole->SetLocalPosition(localPosition + unit * kHoleOffset);
  hole->SetLocalScale({1, 1});
  // The quarter turn points the hole's own downward axis along the direction: (1, 0) gives an
  // angle of 0 and a rotation of 90 degrees.
  hole->SetLocalRotation(std::atan2(localDirection.y, localDirection.x) * kRadToDeg + 90);

  if (const Ref<LiquidContainerHoleBehaviour> drain = hole->GetComponent<LiquidContainerHoleBehaviour>()) {
    drain->Source = Source;
    // An intensity of 5 with a multiplier of 1 loses 5 * 0.05 = 0.25 units in each physics step.
    drain->DrainRate = intensity * kDrainPerIntensity * DrainIntensityMultiplier;
    drain->ForceMultiplier *= VisualPressureMultiplier;
  }
  // Keeps the values as they were passed in, without offset or multipliers, because rebuilding
  // from a save applies those again.
  holes.push_back({localPosition, localDirection, intensity});
  HasHoles = true;
}

void LiquidContainerLeakingBehaviour::Shot(const game::Shot& shot) {
  Pierce(shot.point, shot.normal, Clamp(shot.damage, kShotIntensity.x, kShotIntensity.y));
}

void LiquidContainerLeakingBehaviour::Unstabbed(const Stabbing& stab) {
  // The hole opens when the blade comes out. The stabber may be gone by then, and some stabbers
  // cause no wound.
  if (stab.stabber && stab.stabber->StabCausesWound) Pierce(stab.point, stab.normal, kStabIntensity);
}

void LiquidContainerLeakingBehaviour::Pierce(Vec2 point, Vec2 normal, float intensity) {
  // Moved outwards first, so that the closest point is looked for from outside the body. Without a
  // collider the offset point is used as it is.
  Vec2 hit = point + normal * kShotOffset;
  if (const Ref<Collider> collider = object->GetComponent<Collider>()) hit = collider->ClosestPoint(hit);
  // Stored in the container's own space, so that the hole stays in place as the body moves and
  // turns.
  CreateHole(object->InverseTransformPoint(hit), object->InverseTransformDirection(normal), intensity);
}

void LiquidContainerLeakingBehaviour::Repair() {
  // The list goes along with the objects, or a later save would bring the repaired holes back.
  holes.clear();
  HasHoles = false;
  for (const Ref<LiquidContainerHoleBehaviour> hole :
       object->GetComponentsInChildren<LiquidContainerHoleBehaviour>(Search::IncludeInactive))
    Destroy(hole->object);
}

void LiquidContainerLeakingBehaviour::OnBeforeSerialise() { SerialisableHoles = holes; }

// ---- One hole

COMPONENT(LiquidContainerHoleBehaviour) {
  type.Authored(FIELDS(DrainRate, ForceMultiplier));
  type.Authored(FIELDS(Source, LiquidParticles, WaterPuffParticles, PhysicalParticles));
}

void LiquidContainerHoleBehaviour::OnCreate() {
  if (PhysicalParticles)
    PhysicalParticles->OnCollide.Add(this, &LiquidContainerHoleBehaviour::OnDropletCollide);
}

void LiquidContainerHoleBehaviour::OnPhysicsStep() {
  if (!Source) return;
  BloodContainer& source = *Source;
  // Strictly more than one step's loss is needed, so the last remainder stays inside: at a rate of
  // 0.25, a container with 0.25 units no longer leaks.
  const bool enough = source.TotalLiquidAmount() > DrainRate;
  const Color colour = source.GetComputedColor();
  FancyBloodSplatController* const droplets = PhysicalParticles.Get();
  // No droplets by chance here; one is made by hand in each step that drains.
  if (droplets) droplets->SpawningChance = 0;

  const Outflow outflow{LiquidParticles.Get(), WaterPuffParticles.Get(), nullptr, kSprayRate};
  if (outflow.Show(colour, enough)) {
    // The constant part keeps liquid coming out without pressure. A pressure of 1 and a multiplier
    // of 1 give 1.5.
    const float speed = source.MeasuredPressure * ForceMultiplier + kBaseSpeed;
    if (LiquidParticles) LiquidParticles->speed.ScaleTo(speed);
    if (droplets) {
      droplets->DecalColourMultiplier = colour;
      droplets->EjectionForce = kEjectionPerSpeed * speed;
    }
  }

  if (!enough) return;
  if (droplets) droplets->CreateParticle(0);
  // The rate is already per physics step, so no time factor belongs here.
  source.Drain(DrainRate);
}

void LiquidContainerHoleBehaviour::OnDropletCollide(Ref<Collider> collider) {
  // A droplet that falls back on its own container is ignored, or the leak would refill what it
  // drains.
  if (!Source || !collider || collider->object == Source->object) return;
  if (const Ref<BloodContainer> target = collider->object->GetComponent<BloodContainer>())
    Source->CopyTo(DrainRate, *target, true);
}

}  // namespace game
