// A body's life, from its creation through its ticks to its end, and its mass.

#include "core/physical/physical_behaviour.h"

#include "core/behaviours/audio_source_time_scale.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/body_effects.h"
#include "core/utils/geometry.h"
#include "core/utils/numbers.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/activations/node_behaviour.h"
#include "machines/signals/activation_propagation.h"
#include "mods/mod_api.h"
#include "state/serialise_instructions.h"
#include "weapons/ballistics/shot.h"
#include "world/environment/decals/decal_controller.h"
#include "world/environment/fire_propagation_map.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

constexpr int kSeedRange = 1500;
constexpr float kGridPointJitter = 0.02f;
constexpr float kSurroundingsInterval = 1;  // seconds

constexpr float kOutOfBoundsMargin = 50;  // beyond the camera's box
// RemoveIfOutOfBounds runs once per surroundings pass, so its count of calls stands for seconds as
// long as kSurroundingsInterval is 1.
constexpr int kMaxTimeOutOfBounds = 5;    // seconds

/// A weightless body keeps this share of its mass, and light ones up to this much of it.
constexpr float kWeightlessMass = 0.02f;

}  // namespace

COMPONENT(PhysicalBehaviour) {
  type.Authored(FIELDS(Properties));
  type.Saved(FIELDS(ActivationNode));
  type.Runtime(FIELDS(rigidbody, spriteRenderer, colliders, SortingGroup, LocalFirePropagationMap,
                      ContextMenuOptions, seed, intSeed));

  type.Saved(FIELDS(Selectable, Resizable, Deletable, Disintegratable, IsMeleeWeapon, ReflectsLasers,
                    AbsorbsLasers, SpawnSpawnParticles, ForceContinuous, beingHeldByGripper,
                    isDisintegrated));
  type.Authored(FIELDS(BulletPenetration));
  type.Runtime(FIELDS(OnDisintegration));
  type.Operations(METHODS(Disintegrate, MakeWeightless, MakeWeightful, Extinguish, ForceSendUse));
  type.Receives<msg::OnDrop>(&PhysicalBehaviour::OnDrop);

  // The gravity scale is saved beside the flag because a weightless rigid body has a gravity scale
  // of 0 and can no longer tell the original.
  type.Saved(FIELDS(TrueInitialMass, InitialMass, InitialGravityScale, IsWeightless));

  type.Saved(FIELDS(InitialBounds, GridRes, Circumference));
  type.Authored(FIELDS(LocalColliderGridPoints, HoldingPositions));
  type.Runtime(FIELDS(ObjectArea));

  type.Saved(FIELDS(Temperature, SimulateTemperature, BurnProgress, BurnIntensity,
                    TemperatureWhenBurningLerpMultiplier, BurningProgressionMultiplier));
  type.Runtime(GETTERS(OnFire));

  type.Saved(FIELDS(charge, ForceNoCharge, ForceNoChargeParticles, ConductOverride, ChargeBurns,
                    EnergyWireResistance));
  type.Runtime(PROPERTIES(Charge));
  type.Receives<msg::Shocked>(&PhysicalBehaviour::Shocked);

  type.Saved(FIELDS(Wetness, IsInLava, underwaterMarkings, CurrentWaterSurfaceLevel, BuoyancyModifier));
  type.Runtime(FIELDS(IsUnderWater));

  type.Saved(FIELDS(isSliding));
  type.Runtime(GETTERS(IsTouchingSomething));
  type.Receives<msg::OnCollisionEnter2D>(&PhysicalBehaviour::OnCollisionEnter2D);
  type.Receives<msg::OnCollisionStay2D>(&PhysicalBehaviour::OnCollisionStay2D);
  type.Receives<msg::OnCollisionExit2D>(&PhysicalBehaviour::OnCollisionExit2D);

  type.Saved(FIELDS(PlaySliderSound, SoundVolumeBoost));
  type.Authored(FIELDS(OverrideImpactSounds, OverrideShotSounds));

  type.Saved(FIELDS(HasOutline, DisplayBloodDecals));
  type.Runtime(PROPERTIES(ShowOutline));
  type.Receives<msg::Shot>(&PhysicalBehaviour::Shot);
  type.Receives<msg::ExitShot>(&PhysicalBehaviour::ExitShot);
  type.Receives<msg::Decal>(&PhysicalBehaviour::Decal);

  type.Saved(FIELDS(MaximumStabVictims, LooseEndSize, StabReleaseSpeedModifier, StabCausesWound));
  type.Saved(FIELDS(serialisable_victims, serialisable_durations, serialisable_axes, serialisable_anchors,
                    serialisable_active));
  type.Authored(FIELDS(StabWoundSizeMultiplier));
  // Restoring the links builds these up again.
  type.Runtime(FIELDS(penetrations, victimPenetrations, beingStabbedBy, stabWoundCount));
  type.Runtime(GETTERS(IsBeingStabbed));
  type.Receives<msg::Stabbed>(&PhysicalBehaviour::Stabbed);
  type.Receives<msg::OnJointBreak2D>(&PhysicalBehaviour::OnJointBreak2D);
  type.Receives<msg::OnBeforeSerialise>(&PhysicalBehaviour::OnBeforeSerialise);
  type.Receives<msg::OnAfterDeserialise>(&PhysicalBehaviour::OnAfterDeserialise);

  type.Saved(FIELDS(SendUserPropagation, ActivationPropagationDelay));
  type.Authored(FIELDS(OnSingleUse, OnContinuousUse));
  type.Runtime(FIELDS(ContinuousActivationTracker));
  type.Receives<msg::Use>(&PhysicalBehaviour::Use);
  type.Receives<msg::UseContinuous>(&PhysicalBehaviour::UseContinuous);
}

// Both are defined here because the header only declares BodyEffects, and the unique_ptr to it
// needs the complete type to delete it.
PhysicalBehaviour::PhysicalBehaviour() = default;
PhysicalBehaviour::~PhysicalBehaviour() = default;

Ref<PhysicalBehaviour> PhysicalBehaviour::Of(Ref<GameObject> object) {
  // Without a hub the answer is none. The same goes for a body whose OnFirstFrame has not run yet,
  // since that is where it is added.
  const Global* hub = Global::main.Get();
  return hub ? hub->PhysicalObjectsInWorldByTransform.Find(object) : nullptr;
}

// ---- Coming into play

void PhysicalBehaviour::OnCreate() {
  ActivationNode = object->GetOrAddComponent<Activations::NodeBehaviour>();
  ContextMenuOptions = object->AddComponent<ContextMenuOptionComponent>();
  SortingGroup = object->GetComponentInParent<engine::SortingGroup>();
  LocalFirePropagationMap = object->GetComponent<game::LocalFirePropagationMap>();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  rigidbody = object->GetComponent<Rigidbody>();
  ResetColliderArray();

  if (object->isStatic) PlaySliderSound = false;
  // A body created disabled counts as out of play, so ShouldUpdate still refuses it if the
  // component is enabled later.
  if (!enabled) isDisintegrated = true;
  Temperature = AmbientTemperature;
  InitialBounds = spriteRenderer->WorldBounds();
  // Takes the size from the local bounds and the scale, so rotation does not enlarge it. Abs is
  // for mirrored objects: a 2 by 1 sprite at scale (-1.5, 1) gives 3 by 1.
  boundsOnCreation = Bounds::FromCentre(InitialBounds.Centre(),
                                        Abs(spriteRenderer->LocalBounds().Size() * object->WorldScale()));
  // Read before anything here changes the mass, because RecalculateMassBasedOnSize multiplies this
  // value by the scale and would otherwise apply the scale twice.
  TrueInitialMass = rigidbody->Mass();
  InitialGravityScale = rigidbody->GravityScale();
}

void PhysicalBehaviour::OnFirstFrame() {
  Ref<AudioSourceTimeScaleBehaviour> timeScale =
      object->GetComponentInParent<AudioSourceTimeScaleBehaviour>();
  // The bodies of one item share this component: the first to find none adds it to the root, where
  // the others then find it.
  if (!timeScale) timeScale = object->Root()->AddComponent<AudioSourceTimeScaleBehaviour>();
  // Throws before the body joins the hub, so the code that follows can read Properties without a
  // test.
  if (!Properties) throw std::runtime_error(object->Name() + " does not have PhysicalProperties assigned");

  // Has to precede MeasureShape, since it also seeds Random, from which the jitter of the grid
  // points is drawn.
  DrawSeeds();
  MeasureShape();
  for (Ref<DecalControllerBehaviour> layer : object->GetComponents<DecalControllerBehaviour>())
    if (!Contains(decalControllers, layer)) decalControllers.push_back(layer);
  SetUpRigidbody();
  if (!object->isStatic) {
    CreateAudioSources();
    timeScale->Adopt(audioSource);
    timeScale->Adopt(slidingAudioSource);
    if (SpawnSpawnParticles) ShowSpawnParticles();
  }
  SetShowOutline(false);
  AddContextMenuButtons();

  // The list and the map have to hold the same bodies; OnDestroy takes this one out of both.
  Global::main->PhysicalObjectsInWorld.push_back(this);
  Global::main->PhysicalObjectsInWorldByTransform.Add(object, this);

  // A body that comes from a snapshot has only the flags.
  if (IsWeightless) MakeWeightless();
  if (isDisintegrated) Disintegrate();
}

void PhysicalBehaviour::DrawSeeds() {
  Random::Seed(InstanceId());
  seed = Random::Range(-kSeedRange, kSeedRange);
  intSeed = Random::RangeInt(-kSeedRange, kSeedRange);
  // Spreads the work of bodies that were made together over the frames.
  affectSurroundingTimer = Utils::Mod(seed, 2 * kSurroundingsInterval);
}

void PhysicalBehaviour::MeasureShape() {
  ObjectArea = Length(spriteRenderer->WorldBounds().Size());
  // Points that the template supplies are kept, and a body that is not dynamic gets none baked
  // here.
  if (rigidbody->IsDynamic() && LocalColliderGridPoints.empty()) BakeColliderGridPoints();
  // Moves authored and baked points alike by at most 0.02 in the body's own space, before a
  // missing circumference is worked out.
  for (Vec2& point : LocalColliderGridPoints) point += Random::InsideUnitCircle() * kGridPointJitter;
  // A circumference restored from a snapshot is not negative and is kept.
  if (Circumference < 0) CalculateCircumference();
}

void PhysicalBehaviour::SetUpRigidbody() {
  Rigidbody& body = *rigidbody;
  // For a restored weightless body the saved value has to stand: the rigid body's own scale may be
  // 0, and MakeWeightful would then give no gravity back.
  if (!IsWeightless) InitialGravityScale = body.GravityScale();
  previousVelocity = body.Velocity();
  body.SetInterpolated(Global::CurrentInterpolationMode());
  // Under the Dynamic preference this is only the starting state, which UpdateCollisionQuality
  // revises in each fixed step.
  body.SetContinuous(ForceContinuous ||
                     UserPreferenceManager::Current().CollisionQuality == CollisionQuality::Continuous);
  // A material already set on the rigid body takes precedence over the one from Properties.
  if (!object->isStatic && !body.Material()) body.SetMaterial(Properties->PhysicMaterial);
  RecalculateMassBasedOnSize();
}

// ---- Ticks. Nearly all bodies are idle nearly all the time, so each part starts with a test of a plain
// field.

void PhysicalBehaviour::ManagedUpdate() {
  if (object->isStatic) return;
  const float seconds = Time::Delta();

  UpdateSounds(seconds);
  Wetness = Clamp01(Wetness - seconds);
  UpdateFire(seconds);
  UpdateEffects(seconds);

  affectSurroundingTimer += seconds;
  if (affectSurroundingTimer > kSurroundingsInterval) {
    // Starts again from zero and drops the remainder, so a long frame causes one pass and not
    // several.
    affectSurroundingTimer = 0;
    AffectSurroundings();
    RemoveIfOutOfBounds();
  }
  if (!penetrations.empty()) AgePenetrations(seconds);
}

void PhysicalBehaviour::ManagedFixedUpdate() {
  if (object->isStatic) return;

  DecayCharge();
  UpdateCollisionQuality();
  if (SimulateTemperature) StepTemperature();
  ExchangeWithTouching();
  if (IsUnderWater) WashOffDecals();
  if (!penetrations.empty()) StepPenetrations();
  if (onFire) StepFlames();
}

void PhysicalBehaviour::ManagedLateUpdate() {
  if (!object->isStatic) previousVelocity = rigidbody->Velocity();
}

void PhysicalBehaviour::UpdateCollisionQuality() {
  // Under the other preferences the mode chosen in SetUpRigidbody stays in force.
  if (UserPreferenceManager::Current().CollisionQuality != CollisionQuality::Dynamic) return;
  // Both sides are squares, which saves a root: a speed of 3 is compared as 9.
  const bool isFast = LengthSquared(rigidbody->Velocity()) > Global::main->DynamicSqrdVelocityThreshold;
  rigidbody->SetContinuous(isFast || ForceContinuous);
}

// ---- Mass

void PhysicalBehaviour::RecalculateMassBasedOnSize() {
  const Vec2 scale = object->WorldScale();
  // The absolute value keeps the mass positive on mirrored objects: a true mass of 2 at scale
  // (-1.5, 2) gives 6.
  InitialMass = TrueInitialMass * std::abs(scale.x * scale.y);
  // Resizing a weightless body must not give its weight back, so only InitialMass follows the
  // scale here.
  if (!IsWeightless) rigidbody->SetMass(InitialMass);
}

void PhysicalBehaviour::MakeWeightless() {
  InitialMass = rigidbody->Mass();
  rigidbody->SetGravityScale(0);
  // The result never exceeds the present mass: 0.01 stays 0.01, 0.5 becomes 0.02, and 5 becomes
  // 0.1.
  rigidbody->SetMass(Max(Min(InitialMass, kWeightlessMass), InitialMass * kWeightlessMass));
  // Set before the broadcast, so that receivers already find the body weightless.
  IsWeightless = true;
  object->Broadcast<msg::OnMakeWeightless>();
}

void PhysicalBehaviour::MakeWeightful() {
  // Has to be cleared first, or RecalculateMassBasedOnSize would leave the reduced mass in place.
  // Working from the true mass and the present scale also covers resizing done in the meantime.
  IsWeightless = false;
  RecalculateMassBasedOnSize();
  rigidbody->SetGravityScale(InitialGravityScale);
  object->Broadcast<msg::OnMakeWeightful>();
}

// ---- Leaving play

void PhysicalBehaviour::RemoveIfOutOfBounds() {
  const Ref<CameraControlBehaviour> camera = Global::main->CameraControlBehaviour;
  if (!Deletable || !rigidbody->IsDynamic() || !camera) return;
  if (Utils::ContainsExpanded(camera->BoundingBox, object->Position(), kOutOfBoundsMargin)) {
    // One pass within the margin clears the count, so only five passes outside in a row remove the
    // body.
    outOfBoundsDuration = 0;
  } else if (++outOfBoundsDuration >= kMaxTimeOutOfBounds) {
    // A part with a parent is only switched off, so the rest of its item stays. If Disintegrate
    // refuses, the count stays high and the next pass outside tries again. A body without a parent
    // is destroyed with its whole object.
    if (object->Parent())
      Disintegrate();
    else
      Destroy(object);
  }
}

void PhysicalBehaviour::Disintegrate() {
  if (object->isStatic || !Disintegratable || !Deletable) return;

  // Links are undone in both directions, as blade and as victim, while the colliders and rigid
  // bodies are still switched on.
  WithdrawFromVictims();
  ExpelStabbers();
  // Listeners run while the object has not yet been switched off, so they can still read its state
  // and place.
  OnDisintegration();

  // Switched off one by one, so that they stay off if something activates the object again.
  for (Ref<Collider> collider : object->GetComponentsInChildren<Collider>()) collider->enabled = false;
  for (Ref<Renderer> renderer : object->GetComponentsInChildren<Renderer>()) renderer->enabled = false;
  for (Ref<Rigidbody> body : object->GetComponentsInChildren<Rigidbody>()) body->enabled = false;

  object->SetActive(false);
  isDisintegrated = true;
  ReportRemoval();
}

void PhysicalBehaviour::OnDisable() { EndTouches(); }

void PhysicalBehaviour::OnDestroy() {
  WithdrawFromVictims();
  // The hub may be gone before its bodies, in which case there is nothing to leave. Otherwise each
  // of its lists has to drop this body, including the camera's list of followed ones.
  if (Global* hub = Global::main.Get()) {
    std::erase(hub->PhysicalObjectsInWorld, Ref(this));
    hub->PhysicalObjectsInWorldByTransform.Remove(object);
    if (hub->CameraControlBehaviour) std::erase(hub->CameraControlBehaviour->CurrentlyFollowing, Ref(this));
  }
  ReportRemoval();
}

// Called on disintegration and again on destruction, so a body that goes through both is reported
// twice.
void PhysicalBehaviour::ReportRemoval() {
  const Ref<SerialiseInstructions> instructions = object->GetComponent<SerialiseInstructions>();
  // An object without instructions is still reported, with a null asset.
  ModAPI::InvokeItemRemoved(this, {object, instructions ? instructions->OriginalSpawnableAsset : nullptr});
}

}  // namespace game
