/*
 * Casts a beam from a body and keeps one flag: whether what the beam ends on meets the criteria.
 * The cast runs on each physics step, and at once when the detector is switched or its beam is
 * shown or hidden. A change of the flag sends single signals, while the clock's callback streams
 * continuous ones for as long as it is set. The glow follows the flag, and the line and light
 * follow the switch.
 */
#include "machines/signals/detector.h"

#include "bodies/alive_behaviour.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/localization/localized_format.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/continuous_activation.h"

namespace game {
namespace {

const Symbol kGlowIntensity("_GlowIntensity");
constexpr float kVelocityTestFloor = 0.01f;

}  // namespace

COMPONENT(DetectorBehaviour) {
  type.Authored(FIELDS(RelativeVelocityThreshold, LayersToDetect, HasToBeAlive, HasToBeOnFire, PropertyFilter,
                       PhysicalBehaviour, EnabledLight, Line, BeamOffset));
  type.Saved(FIELDS(TriggerOnExit, ShowBeam, Range, Activated));
  type.Operations(METHODS(Use, SetRangeInMetres));
  type.Receives<msg::Use>(&DetectorBehaviour::Use);
}

void DetectorBehaviour::OnCreate() {
  Activated = true;
  renderer = object->GetComponent<SpriteRenderer>();
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this, [this] { SendContinuous(); });
}

void DetectorBehaviour::OnFirstFrame() {
  UpdateActivation();
  if (Line) {
    Line->worldSpace = true;
    // The sign of the x scale turns the beam round on a mirrored object; Detect does the same.
    const Vec2 right = object->Right() * (object->WorldScale().x < 0 ? -1.f : 1.f);
    Line->positions = {object->Position() + right * BeamOffset, object->Position() + right * Range};
  }
  AddContextMenuButton(
      this, {"toggleTriggerBehaviour", [this] { return TriggerOnExit ? "Single trigger" : "Double trigger"; },
             "Toggle trigger behaviour", [this] { TriggerOnExit = !TriggerOnExit; }});
  AddContextMenuButton(this, {"setDetectorRange", "Set range", "Set detector range", [this] {
                                // Range is kept in units, so it is converted to metres for the
                                // dialog and back in SetRangeInMetres.
                                Utils::OpenFloatInputDialog(
                                    Range * Global::MetricMultiplier, this,
                                    &DetectorBehaviour::SetRangeInMetres, "Set detector range in meters",
                                    TranslatedFormat("Target distance in meters from {0} m to {1} m", 1, 20));
                              }});
  AddContextMenuButton(
      this, {"toggleDetectorBeam", [this] { return ShowBeam ? "<color=blue><u>Hide beam" : "Show beam"; },
             "Show or hide the detector beam",
             [this] {
               ShowBeam = !ShowBeam;
               UpdateActivation();
             }});
}

void DetectorBehaviour::SetRangeInMetres(float metres) {
  // MinRange is the length of one metre in units, so it doubles as the conversion factor: 5 metres
  // become about 6.07 units, and 30 metres stop at MaxRange.
  Range = Clamp(metres * MinRange, MinRange, MaxRange);
}

void DetectorBehaviour::Use() {
  if (!enabled) return;
  Activated = !Activated;
  UpdateActivation();
}

void DetectorBehaviour::UpdateActivation() {
  // The cast comes first, so a line that is being switched on already has its current points.
  Detect();
  if (Line) Line->enabled = Activated && ShowBeam;
  if (EnabledLight) EnabledLight->enabled = Activated;
}

void DetectorBehaviour::OnDisable() {
  // The detector stays switched off after this; being enabled again does not turn it on, but a use
  // does.
  Activated = false;
  if (Line) Line->enabled = false;
  if (EnabledLight) EnabledLight->enabled = false;
  glow = 0;
  if (renderer) renderer->values.SetFloat(kGlowIntensity, 0);
}

void DetectorBehaviour::OnPhysicsStep() { Detect(); }

void DetectorBehaviour::Detect() {
  // Switching off clears the flag without a signal, even with TriggerOnExit. Switching on again
  // with a fitting target in the beam therefore counts as a new find and signals at once.
  if (!Activated || !PhysicalBehaviour) {
    isDetecting = false;
    return;
  }
  const Vec2 origin = PhysicalBehaviour->object->Position();
  const Vec2 direction = PhysicalBehaviour->object->Right() * (object->LocalScale().x < 0 ? -1.f : 1.f);
  hits.clear();
  // Charge lengthens the reach unit for unit: a Range of 5 and a charge of 2 cast 7 units.
  Utils::GetLaserEndPoint(origin, direction, hits, LayersToDetect, PhysicalBehaviour->Charge() + Range,
                          kMostHits);
  if (Line) {
    // The line is rebuilt as the origin followed by the point of each hit, in the order of the
    // list.
    Line->positions.resize(1);
    Line->positions[0] = origin;
    for (const Utils::LaserHit& hit : hits) Line->positions.push_back(hit.point);
  }

  // Only the last hit is judged; the earlier ones merely shape the line.
  const bool fits = !hits.empty() && Fits(hits.back());
  // An unchanged answer ends here. For the answers no, yes, yes, no, signals go out at the second
  // and, with TriggerOnExit, at the fourth.
  if (fits == isDetecting) return;
  if (fits || TriggerOnExit) SendIsolated();
  isDetecting = fits;
}

bool DetectorBehaviour::Fits(const Utils::LaserHit& end) const {
  const game::PhysicalBehaviour* body = end.physicalBehaviour.Get();
  // A beam that ends on nothing, or on something without a body, never fits, even with no
  // criterion set.
  if (!body || !end.hit) return false;
  if (HasToBeAlive) {
    // Life is looked up from the root, so the part that was hit stands for the whole creature.
    const Ref<AliveBehaviour> alive = AliveBehaviour::AliveByTransform(body->object->Root());
    if (!alive || !alive->IsAlive()) return false;
  }
  if (RelativeVelocityThreshold > kVelocityTestFloor) {
    // Velocities are taken at the point of contact, so spin counts as well, and a side without a
    // rigidbody counts as still. The threshold is compared with the squared speed: at 4, a
    // relative speed of 2 passes and 1.9, squared 3.61, does not.
    const Vec2 own =
        PhysicalBehaviour->rigidbody ? PhysicalBehaviour->rigidbody->VelocityAt(end.point) : Vec2{};
    const Vec2 theirs = body->rigidbody ? body->rigidbody->VelocityAt(end.point) : Vec2{};
    if (LengthSquared(own - theirs) < RelativeVelocityThreshold) return false;
  }
  if (HasToBeOnFire && !body->OnFire()) return false;
  return PropertyFilter.empty() || Contains(PropertyFilter, body->Properties);
}

void DetectorBehaviour::OnFrame() {
  // While the game is paused the glow keeps its last value.
  if (Global::main && (Global::main->Paused() || Global::main->GetPausedMenu())) return;
  glow = isDetecting ? 1.f : 0.f;
}

void DetectorBehaviour::OnBeforeDraw() {
  if (renderer) renderer->values.SetFloat(kGlowIntensity, glow);
}

// The detector makes its own signals, without the pause test that the button's sending has.
void DetectorBehaviour::SendIsolated() const {
  for (uint16_t channel : ActivationPropagation::AllChannels)
    object->Send<msg::IsolatedActivation>(ActivationPropagation::FromSource(object->Root(), channel));
}

void DetectorBehaviour::SendContinuous() const {
  // OnDisable leaves isDetecting as it was, so enabled has to be tested here too.
  if (!isDetecting || !enabled) return;
  for (uint16_t channel : ActivationPropagation::AllChannels)
    object->Send<msg::IsolatedContinuousActivation>(
        ActivationPropagation::FromSource(object->Root(), channel));
}

}  // namespace game
