/*
 * Traces a beam from the barrel each frame while switched on, draws it through its stops and works
 * on the body at its end. UpdateLaser leaves the last stop in finalHit; FireLaser reads it to
 * heat, cut, char or blast according to charge, and StepHoverboxLink reads it afterwards to decide
 * whether a hover box lends charge. That loan, pseudoCharge, reaches FireLaser on the next frame.
 * Whoever changes Activated has to bring the line and particles into step, which UpdateActivation
 * does.
 */
#include "weapons/energy/laser.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/physical_properties.h"
#include "core/utils/dialogs.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/line_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/colour_picker.h"
#include "machines/signals/activation_propagation.h"
#include "machines/vehicles/hoverbox.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/environment/water.h"

namespace game {
namespace {

constexpr int kMostStops = 64;
/// The beam's brightness follows the charge from 1 to this, and is 0.02 below 1.
constexpr float kFullCharge = 50;
/// Where the charge gradient is reached in full.
constexpr float kGradientCharge = 1000;
constexpr float kHeatingCharge = 2;
constexpr float kCuttingCharge = 50;
constexpr float kCharringCharge = 150;
constexpr float kBlastingCharge = 700;
constexpr float kBurningCharge = 0.1f;
constexpr float kBurnPerCharge = 0.01f;  // a second
constexpr float kMostSmoke = 5;
constexpr float kSmokeRate = 10;
constexpr float kImpactSpeedBase = 0.5f;
constexpr float kMostImpactSpeed = 3;
constexpr float kMostImpactRate = 50;
constexpr float kDimmestColour = 0.01f;

// The hover-box link: a beam that ends on something soft after exactly three mirrors, fed by a box that
// moves fast enough, pushes that thing along and acts as if charged.
constexpr int kLinkMirrors = 3;
constexpr float kLinkSpeed = 5;
// Lies between the heating and cutting thresholds, so a linked beam with no charge of its own
// heats and ignites but doesn't slice.
constexpr float kLinkCharge = 30;

ExplosionCreator::ExplosionParameters BeamBlast(Vec2 at) {
  return {.FragmentationRayCount = 6,
          .Position = at,
          .Range = 1,
          .FragmentForce = 3,
          .CreateParticlesAndSound = true,
          .EffectSize = ExplosionCreator::EffectSize::Medium,
          .DismemberChance = 0,
          .BallisticShrapnelCount = 0};
}

}  // namespace

std::vector<Utils::LaserHit> LaserBehaviour::hits;

COMPONENT(LaserBehaviour) {
  type.Saved(
      FIELDS(barrelPosition, barrelDirection, UserSetColour, Activated, timer, pseudoCharge, vertices));
  type.Authored(FIELDS(LaserColourGradient, Range, LayersToHit, PhysicalBehaviour, SmokeParticles,
                       ImpactParticles, LineRenderer, Attachment, ep));
  type.Runtime(FIELDS(ConnectedEggs, hv, e));
  type.Operations(METHODS(UpdateActivation));
  type.Receives<msg::Use>(&LaserBehaviour::Use);
  type.Receives<msg::OnAfterDeserialise>(&LaserBehaviour::OnAfterDeserialise);
}

Vec2 LaserBehaviour::BarrelPosition() const { return object->TransformPoint(barrelPosition); }

Vec2 LaserBehaviour::BarrelDirection() const {
  // Mirrored as a whole, whether by its own scale or by that of what it is mounted on.
  const Vec2 direction = object->TransformDirection(barrelDirection);
  return object->WorldScale().x < 0 ? -direction : direction;
}

void LaserBehaviour::OnCreate() {
  // Read before SetEmission first changes the rates. It multiplies these stored values, because
  // scaling the current rate would compound from frame to frame.
  if (SmokeParticles) smokeRate = SmokeParticles->Rate();
  if (ImpactParticles) impactRate = ImpactParticles->Rate();
}

void LaserBehaviour::OnFirstFrame() {
  if (PhysicalBehaviour)
    AddContextMenuButton(this, {[] { return !ColorpickerDialogBehaviour::IsOpen; }, "setLaserColour",
                                "Set laser colour", "Change the colour of this object",
                                [this] {
                                  Utils::OpenColourInputDialog<LaserBehaviour>(UserSetColour, "Pick a colour",
                                                                               "Set laser colour",
                                                                               &LaserBehaviour::SetColour);
                                }});
  if (LineRenderer) LineRenderer->worldSpace = true;
  // Activated may already be true from a save, and this makes the line and particles match it.
  UpdateActivation();
}

void LaserBehaviour::SetColour(Color colour) {
  Vec3 hsv = colour.ToHsv();
  // Never quite black, or the beam would vanish at any charge.
  hsv.z = Max(hsv.z, kDimmestColour);
  UserSetColour = Color::FromHsv(hsv.x, hsv.y, hsv.z).WithAlpha(1);
  if (Activated) UpdateLaser();
}

void LaserBehaviour::Use(const ActivationPropagation&) {
  if (!enabled || Attachment) return;
  Activated = !Activated;
  UpdateActivation();
}

void LaserBehaviour::UpdateActivation() {
  if (Activated) {
    UpdateLaser();
    if (SmokeParticles) SmokeParticles->Play();
    if (ImpactParticles) ImpactParticles->Play();
  } else {
    if (SmokeParticles) SmokeParticles->Stop();
    if (ImpactParticles) ImpactParticles->Stop();
  }
  if (LineRenderer) LineRenderer->enabled = Activated;
}

bool LaserBehaviour::UpdateLaser() {
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  // Charge 0 or 1 gives 0.02, 25 gives 0.5, and 50 or more gives 1. Only the body's own charge
  // counts here, so the hover-box link doesn't brighten the beam.
  const float k = Clamp(charge, 1, kFullCharge) / kFullCharge;
  Color colour{UserSetColour.r * k, UserSetColour.g * k, UserSetColour.b * k, k};
  const float g = charge / kGradientCharge;
  // The charge sets both the place on the gradient and the share mixed in: 250 takes the colour at
  // 0.25 and blends it in by a quarter.
  if (g > 0) colour = Lerp(colour, LaserColourGradient.Evaluate(g), g);
  if (LineRenderer) LineRenderer->SetColor(colour);
  if (ImpactParticles) ImpactParticles->color = colour;

  const Vec2 start = BarrelPosition(), direction = BarrelDirection();
  hits.clear();
  Utils::GetLaserEndPoint(start, direction, hits, LayersToHit, Range, kMostStops);

  vertices.clear();
  vertices.push_back(start);
  if (hits.empty()) {
    vertices.push_back(start + direction * Range);
    // Reset on a miss, or StepHoverboxLink would go on reading the body from an earlier trace.
    finalHit = {};
  } else {
    for (const Utils::LaserHit& stop : hits) vertices.push_back(stop.point);
    // Copied out, since the next laser to trace empties the shared list.
    finalHit = hits.back();
  }
  if (LineRenderer) LineRenderer->positions = vertices;
  return !hits.empty() && finalHit.physicalBehaviour;
}

void LaserBehaviour::OnAfterFrame() {
  if (Activated) FireLaser();
  if (isFit) StepHoverboxLink();
}

void LaserBehaviour::SetEmission(float smoke, float impact) {
  if (SmokeParticles) SmokeParticles->SetRate(smokeRate * smoke);
  if (ImpactParticles) ImpactParticles->SetRate(impactRate * impact);
}

void LaserBehaviour::FireLaser() {
  // A beam that ends on no body stops the emission and skips the rest, so timer keeps its progress
  // toward the next blast.
  if (!UpdateLaser()) return SetEmission(0, 0);

  const float dt = Time::Delta();
  // The larger one counts, not the sum: charge 10 with a loan of 30 acts as 30, and charge 80
  // stays 80.
  const float q = Max(PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0, pseudoCharge);
  game::PhysicalBehaviour& target = *finalHit.physicalBehaviour;
  const Vec2 point = finalHit.point;

  if (q > kHeatingCharge) {
    // Heat capacity slows the warming: 100 over 0.02 s adds 2 degrees at capacity 1, and 1 degree
    // at capacity 2.
    target.Temperature += q * dt / target.GetHeatCapacity();
    target.Ignite(point);
    if (SmokeParticles) SmokeParticles->object->SetPosition(point);
    if (ImpactParticles) ImpactParticles->object->SetPosition(point);
  }
  if (q > kCuttingCharge) {
    target.object->Send<msg::Slice>();
    target.object->Send<msg::Break>(Vec2{});
  }
  if (q > kCharringCharge) target.BurnProgress = 1;
  if (q > kBlastingCharge) {
    timer += dt;
    // At 0.05 s a frame the sum passes 0.12 on the third frame, at 0.15. The surplus is dropped,
    // so there is at most one blast a frame.
    if (timer > ExplosionPeriod) {
      ExplosionCreator::CreateExplosionWithWater(WaterBehaviour::IsPointUnderWater(point), BeamBlast(point),
                                                 true);
      timer = 0;
    }
  }
  if (q > kBurningCharge) target.BurnProgress += q * dt * kBurnPerCharge;

  if (ImpactParticles)
    ImpactParticles->speed.scale = Min(q / kFullCharge + kImpactSpeedBase, kMostImpactSpeed);
  // Both are factors on the stored rates: smoke levels off at 50 times from charge 5 up, impact
  // particles at 50 times from charge 50 up.
  SetEmission(Min(q, kMostSmoke) * kSmokeRate, Min(q, kMostImpactRate));

  // The blast may have removed it.
  if (finalHit.physicalBehaviour)
    finalHit.physicalBehaviour->object->Send<msg::OnLasered>(LaserArgs{this, finalHit});
}

void LaserBehaviour::StepHoverboxLink() {
  const Ref<Rigidbody> box = hv ? hv->object->GetComponent<Rigidbody>() : nullptr;
  const Ref<game::PhysicalBehaviour> end = finalHit.physicalBehaviour;
  // Tested afresh each frame, so the link drops as soon as one condition fails, such as the box
  // slowing to 5 or the beam taking a fourth mirror. The null checks have to stay ahead of the
  // reads.
  const bool live = Activated && ConnectedEggs > 0 && box && finalHit.hit &&
                    finalHit.rayDepth == kLinkMirrors && end && end->Properties->Softness > 0 &&
                    Length(box->Velocity()) > kLinkSpeed;
  if (live) {
    if (!e && ep) e = Instantiate(ep, finalHit.point);
    if (e) e->SetPosition(finalHit.point);
    pseudoCharge = kLinkCharge;
    // The box's velocity serves as the force, so the push follows the box's motion, not the beam,
    // and grows with its speed.
    if (end->rigidbody) end->rigidbody->AddForceAt(box->Velocity(), finalHit.point);
  } else {
    pseudoCharge = 0;
    Destroy(e);
  }
  if (ConnectedEggs > 0 && !hv) {
    Destroy(e);
    ConnectedEggs = 0;
  }
}

void LaserBehaviour::OnDisable() {
  // Enabling the component again therefore leaves the beam dark until it is switched on.
  Activated = false;
  if (SmokeParticles) SmokeParticles->Stop();
  if (ImpactParticles) ImpactParticles->Stop();
  if (LineRenderer) LineRenderer->enabled = false;
  Destroy(e);
}

void LaserBehaviour::OnDestroy() { Destroy(e); }

}  // namespace game
