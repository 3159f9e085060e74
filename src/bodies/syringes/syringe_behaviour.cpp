/*
 * Moves liquid between a syringe and whatever holds its needle, and lets the syringe leap at
 * living targets and burst into a splash. Lodged and Dislodged keep pushTargets up to date, and
 * each physics step walks that list, injecting or drawing by pressure. Use sets the pressure mode
 * and then tries a leap, which needs the list to be empty. Bursting hands the contents to a
 * SyringeExplosionBehaviour, which doses the limbs around it on its own first frame.
 */
#include "bodies/syringes/syringe_behaviour.h"

#include <algorithm>

#include "bodies/alive_behaviour.h"
#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/conduits/blood_wire.h"
#include "bodies/liquids/liquid.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/stabbing.h"
#include "core/utils/lasers.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

/// A limb takes no more of the syringe's own liquid once it holds this much.
constexpr float kEnoughInALimb = 0.5f;  // units
// Applies to an entering bullet only; an exit shot, a fragment or a break bursts the syringe at
// once.
constexpr float kBurstDelay = 0.05f;    // seconds after a bullet hits
constexpr float kLeapForcePerUnit = 0.2f;
constexpr int kMostLeapCandidates = 32;
constexpr int kMostSplashed = 64;
constexpr int kLeapSightSteps = 8;
/// A limb in the splash takes this many times its share.
constexpr float kSplashDose = 3;

const Symbol kLiquidColour("_LiquidColour");
const Symbol kDirection("_Direction");

float DirectionValue(BloodContainer::PressureDirection mode) {
  switch (mode) {
    case BloodContainer::PressureDirection::Push: return 1;
    case BloodContainer::PressureDirection::Pull: return -1;
    case BloodContainer::PressureDirection::None: break;
  }
  return 0;
}

// Null for a missing body or one that holds no liquid. Both callers accept that, so a needle in a
// plain object is ignored.
Ref<BloodContainer> HolderOf(Ref<PhysicalBehaviour> body) {
  return body ? body->object->GetComponent<BloodContainer>() : nullptr;
}

}  // namespace

COMPONENT(SyringeBehaviour) {
  type.Saved(FIELDS(Finite, CanToggleInfinite, PressureMode, NewlySpawned, CanSee));
  type.Authored(FIELDS(TransferRate));
  type.Receives<msg::Shot>(&Self::Shot);
  type.Receives<msg::ExitShot>(&Self::ExitShot);
  type.Receives<msg::OnFragmentHit>(&Self::OnFragmentHit);
  type.Receives<msg::Break>(&Self::Break);
  type.Receives<msg::Use>(&Self::Use);
  type.Receives<msg::Lodged>(&Self::Lodged);
  type.Receives<msg::Dislodged>(&Self::Dislodged);
}

COMPONENT(SyringeExplosionBehaviour) {
  type.Authored(FIELDS(Radius, Colour, Amount, Tinted));
  type.Runtime(FIELDS(Liquids));
}

void SyringeBehaviour::OnCreate() { spriteRenderer = object->GetComponent<SpriteRenderer>(); }

void SyringeBehaviour::OnFirstFrame() {
  AddButtons();
  if (const std::optional<std::string_view> id = GetLiquidID()) {
    // Looked up on every first frame, not just for a new syringe, because the infinite refill in
    // OnPhysicsStep needs it. It stays null when GetLiquidID names no kind, and then there is
    // neither a first fill nor a refill here.
    spawnLiquid = Liquid::GetLiquid(*id);
    if (NewlySpawned) AddLiquid(spawnLiquid, Limits().y);
  }
  // A syringe rebuilt with its needle in something goes on injecting.
  if (const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(object))
    for (const auto& link : body->penetrations)
      if (link && link->Active) AddPushTarget(HolderOf(link->Victim));
  // This flag is saved, so clearing it keeps a reloaded syringe from being filled to its limit
  // again. It has to come after the fill that reads it.
  NewlySpawned = false;
}

// The three mode buttons show only while the syringe is finite, and each hides when its mode is
// already set.
void SyringeBehaviour::AddButtons() {
  AddContextMenuButton(
      this, {[this] { return Finite && PressureMode != PressureDirection::Push; }, "setToPush", "Set to push",
             "Set syringe to push mode", [this] { PressureMode = PressureDirection::Push; }});
  AddContextMenuButton(
      this, {[this] { return Finite && PressureMode != PressureDirection::Pull; }, "setToPull", "Set to pull",
             "Set syringe to pull mode", [this] { PressureMode = PressureDirection::Pull; }});
  AddContextMenuButton(this, {[this] { return Finite && PressureMode != PressureDirection::None; },
                              "setToIdle", "<color=blue><u>Set to idle", "Set syringe to idle mode",
                              [this] { PressureMode = PressureDirection::None; }});
  AddContextMenuButton(
      this, {[this] { return CanToggleInfinite; }, "toggleInifniteSyringe",
             [this] { return Finite ? "Enable infinite source" : "<color=blue><u>Disable infinite source"; },
             "Toggle syringe infinite",
             [this] {
               // Switching either way returns to push, so an infinite syringe never starts out in
               // a pull or idle mode whose buttons are hidden.
               PressureMode = PressureDirection::Push;
               Finite = !Finite;
             }});
}

// ---- Injecting

void SyringeBehaviour::AddPushTarget(Ref<BloodContainer> target) {
  // A holder is listed once, as a second entry would make it exchange liquid twice in a step.
  if (target && std::find(pushTargets.begin(), pushTargets.end(), target) == pushTargets.end())
    pushTargets.push_back(target);
}

void SyringeBehaviour::Lodged(const Stabbing& stab) { AddPushTarget(HolderOf(stab.victim)); }

void SyringeBehaviour::Dislodged(const Penetration& link) {
  if (const Ref<BloodContainer> target = HolderOf(link.Victim)) std::erase(pushTargets, target);
}

void SyringeBehaviour::OnPhysicsStep() {
  // Asks only for what its own kind lacks: with a limit of 1 and 0.97 left, it adds 0.03.
  if (!Finite && spawnLiquid) AddLiquid(spawnLiquid, Limits().y - GetAmount(spawnLiquid));

  // A holder that is gone no longer holds the needle: forgetting it lets the syringe leap again.
  std::erase_if(pushTargets, [](const Ref<BloodContainer>& target) { return !target; });
  // By index: what a kind's hook does to the body may dislodge the needle in the middle of this.
  for (size_t i = 0; i < pushTargets.size(); ++i) {  // NOLINT(modernize-loop-convert)
    // A copy, not a reference into the list, since erasing an entry during a transfer moves the
    // later ones.
    const Ref<BloodContainer> target = pushTargets[i];
    if (!target) continue;
    BloodWireBehaviour::AveragePressure(Time::Delta(), this, target.Get());
    // An infinite syringe injects whatever the pressures are. A finite one injects only at the
    // higher pressure: 0.6 against 0.4 injects, while 0.4 against 0.4 goes to Draw.
    if (!Finite || MeasuredPressure > target->MeasuredPressure)
      Inject(*target);
    else
      Draw(*target);
  }
}

void SyringeBehaviour::Inject(BloodContainer& target) {
  if (TotalLiquidAmount() <= LowerLimit() || target.TotalLiquidAmount() >= target.UpperLimit()) return;
  const bool isCirculation = target.OwningLimb() != nullptr;
  // The cap looks at the syringe's own kind but stops the whole transfer, including anything mixed
  // in. It holds for containers that belong to a limb; others fill up to their upper limit, and a
  // syringe without a kind of its own has no cap.
  if (spawnLiquid && isCirculation && target.GetAmount(spawnLiquid) >= kEnoughInALimb) return;
  TransferTo(TransferRate, target);
}

// The mirror of Inject: the target gives until it is down to its lower limit or the syringe is
// full.
void SyringeBehaviour::Draw(BloodContainer& target) {
  if (target.TotalLiquidAmount() <= target.LowerLimit() || TotalLiquidAmount() >= Limits().y) return;
  target.TransferTo(TransferRate, *this);
}

// ---- Activation

void SyringeBehaviour::Use(const ActivationPropagation& signal) {
  switch (signal.Channel) {
    case ActivationPropagation::Red: PressureMode = PressureDirection::Push; break;
    case ActivationPropagation::Blue:
      // An infinite syringe keeps its mode on this channel, but the leap below is still tried.
      if (Finite) PressureMode = PressureDirection::Pull;
      break;
    default:
      // Any other channel alternates between push and pull, and an idle syringe goes to push
      // first.
      PressureMode =
          PressureMode == PressureDirection::Push ? PressureDirection::Pull : PressureDirection::Push;
      break;
  }
  AttackNearby();
}

void SyringeBehaviour::AttackNearby() {
  // A needle that is already in a holder keeps the syringe where it is.
  if (!pushTargets.empty()) return;
  const Vec2 position = object->Position();
  const Overlaps found =
      physics::OverlapCircle(position, LeapRange, QueryFilter(CanSee).AtMost(kMostLeapCandidates));
  if (found.empty()) return;

  // One collider is drawn at random for each activation. If it fails a check below, no other is
  // tried, so a leap can fail with a valid target in range.
  const Ref<Collider> picked = found[Random::RangeInt(0, static_cast<int>(found.size()))];
  const Ref<GameObject> root = picked->object->Root();
  const Ref<AliveBehaviour> alive = AliveBehaviour::AliveByTransform(root);
  const Ref<GameObject> ownRoot = object->Root();
  // Comparing root names rules out the syringe itself, which the circle may also find, and
  // anything else whose root has the same name.
  if (!alive || root->Name() == ownRoot->Name() || !alive->IsAlive()) return;

  // Seen from the target, the syringe must be the first thing in the way. The ray starts inside the target's
  // collider, which the cast leaves out.
  const Vec2 target = picked->object->Position();
  // The ray is no longer than LeapRange and starts at the target's position, so a large object
  // whose edge touches the circle may still be too far away to be seen from.
  const Utils::LaserHit sight =
      Utils::MaterialAwareRaycast(target, Normalised(position - target), LeapRange, CanSee, kLeapSightSteps);
  if (!sight.physicalBehaviour || sight.physicalBehaviour->object->Root() != ownRoot) return;

  const Vec2 away = position - target;
  const float distance = Length(away);
  // At almost no distance the direction is zero instead of a division by nearly nothing. For a
  // syringe at (0, 0) and a target at (3, 4), the distance is 5, the direction (0.6, 0.8) and the
  // impulse 5 * 0.2 = 1.
  const Vec2 towards = distance > 0.00001f ? -away / distance : Vec2{};
  Fire(towards, kLeapForcePerUnit * distance);
}

void SyringeBehaviour::Fire(Vec2 direction, float force) {
  const Ref<Rigidbody> body = object->GetComponent<Rigidbody>();
  if (!body) return;
  // Needle first: the needle is the sprite's right end, which a mirrored syringe has on its left.
  if (direction != Vec2{}) object->SetRight(object->LocalScale().x < 0 ? -direction : direction);
  // Any spin is stopped first, as it would turn the needle away from the direction just set.
  body->SetAngularVelocity(0);
  body->AddImpulse(direction * force);
}

// ---- Bursting

void SyringeBehaviour::Shot(const game::Shot&) { StartRoutine(BreakSoon()); }
void SyringeBehaviour::ExitShot(const game::Shot&) { BreakSyringe(); }
void SyringeBehaviour::Break(Vec2) { BreakSyringe(); }
void SyringeBehaviour::OnFragmentHit(float) { BreakSyringe(); }

Routine SyringeBehaviour::BreakSoon() {
  co_await Seconds(kBurstDelay);
  BreakSyringe();
}

void SyringeBehaviour::BreakSyringe() {
  const Entries& contents = LiquidDistribution();
  // An empty syringe does not burst and stays whole. The last test prevents a second splash when
  // another hit comes while the object is already waiting to be destroyed.
  if (TotalLiquidAmount() <= kSmallestFloat || contents.empty() || object->IsBeingDestroyed()) return;
  const Ref<GameObject> splash = Instantiate(Load<Prefab>("Prefabs/SyringeExplosion"), object->Position());
  SyringeExplosionBehaviour& explosion = *splash->GetComponent<SyringeExplosionBehaviour>();
  explosion.Colour = GetComputedColor();
  explosion.Liquids.clear();
  for (const Entry& entry : contents) explosion.Liquids.push_back(entry.liquid);
  // Every kind gets an equal share, whatever the mixture was: 0.9 units of three kinds become 0.3
  // of each.
  explosion.Amount = TotalLiquidAmount() / static_cast<float>(contents.size());
  Destroy(object);
}

void SyringeExplosionBehaviour::OnFirstFrame() {
  for (const Ref<ParticleSystem>& system : Tinted)
    if (system) system->color = Colour;

  const Overlaps found =
      physics::OverlapCircle(object->Position(), Radius, QueryFilter().AtMost(kMostSplashed));
  // The amount is divided among all colliders found, so props and androids use up shares too. With
  // 0.3 of a kind and six colliders, each limb gets 0.3 / 6 * 3 = 0.15 of that kind.
  const float dose = Amount / static_cast<float>(found.size()) * kSplashDose;
  for (const Ref<Collider>& collider : found) {
    const Ref<LimbBehaviour> limb = collider->object->GetComponent<LimbBehaviour>();
    if (!limb || limb->IsAndroid) continue;
    for (const Liquid* liquid : Liquids) limb->CirculationBehaviour->AddLiquid(liquid, dose);
  }

  if (const Ref<ParticleSystem> particles = object->GetComponent<ParticleSystem>()) particles->Play();
}

// ---- Looks

void SyringeBehaviour::OnBeforeDraw() {
  if (!spriteRenderer) return;
  Color colour = GetComputedColor();
  // The opacity carries the fill level to the shader, so the alpha of the mixed colour itself is
  // replaced.
  colour.a = Clamp01(ScaledLiquidAmount());
  spriteRenderer->values.SetColor(kLiquidColour, colour);
  spriteRenderer->values.SetFloat(kDirection, DirectionValue(PressureMode));
}

}  // namespace game
