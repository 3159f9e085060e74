#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "core/physical/physical_properties.h"
#include "core/prelude.h"
#include "engine/base/guid.h"
#include "engine/math/bounds.h"
#include "engine/reflect/type.h"
#include "machines/signals/delta_int.h"

namespace engine {
class AudioSource;
class Joint;
class Rigidbody;
class SortingGroup;
class SpriteRenderer;
struct Collision;
struct ContactPoint;
}  // namespace engine

namespace game {

namespace Activations {
class NodeBehaviour;
}
class ActivationPropagation;
class BodyEffects;
class ContextMenuOptionComponent;
class DecalControllerBehaviour;
class LocalFirePropagationMap;
struct DecalInstruction;
struct Shot;

/// Lets others watch the signals that reach a body. Wires raise these; the body itself never does.
struct IUseEmitter {
  Event<ActivationPropagation> OnSingleUse;
  Event<ActivationPropagation> OnContinuousUse;
};

/// One rigid part of an item or of the map: its material, temperature, fire, charge and wetness, the blades
/// stuck in it, its sounds and its outline. It needs a sprite renderer and a rigid body on its own object,
/// joins the hub on its first frame, and is ticked by `PhysicalBehaviourManager` from then on.
///
/// On a static object it is inert: others can find, hit and stab it, but it does nothing itself.
class PhysicalBehaviour final : public Component, public IUseEmitter {
 public:
  using PenetrationList = std::vector<std::shared_ptr<Penetration>>;

  /// A collider that the body touches, and the point of it that lies nearest between the two.
  struct CurrentContact {
    Ref<Collider> collider;
    Vec2 point;
  };

  /// Degrees Celsius, until a map says otherwise.
  static constexpr float kDefaultAmbientTemperature = 18;
  static inline float AmbientTemperature = kDefaultAmbientTemperature;

  PhysicalBehaviour();
  ~PhysicalBehaviour() override;

  /// The body that the hub has for exactly this object, or none. Costs one array access.
  static Ref<PhysicalBehaviour> Of(Ref<GameObject> object);
  static Vec2 GetAveragePosition(std::span<const Ref<PhysicalBehaviour>> bodies);

  /// Required.
  Asset<PhysicalProperties> Properties;

  // ---- What a crowd's every frame and step read of it, kept together at its start so that they share few
  // cache lines. The sections below tell of the rest.

  // Found on creation
  Ref<Rigidbody> rigidbody;
  Ref<SpriteRenderer> spriteRenderer;
  /// Out of play: switched off, but neither destroyed nor gone from the hub.
  /// `OnDisintegration`, at the end, tells of it.
  bool isDisintegrated = false;
  bool SimulateTemperature = true;
  /// Regardless of `ForceNoCharge`: read `Charge` instead.
  float charge = 0;
  bool ForceNoCharge = false;
  bool ChargeBurns = true;
  float EnergyWireResistance = 1;
  /// Continuous collision detection, whatever the player prefers.
  bool ForceContinuous = false;
  bool IsUnderWater = false;
  bool isSliding = false;
  /// At scale 1.
  float TrueInitialMass = 0;
  /// The diagonal of the sprite's world bounds on the first frame: a length, in spite of the name.
  float ObjectArea = 0;
  float Temperature = 0;  // degrees Celsius
  /// How charred it is, 0..1.
  float BurnProgress = 0;
  /// How large its flames are, 0..1. They outlast the fire for a while.
  float BurnIntensity = 0;
  float Wetness = 0;  // 0..1
  /// The links in which it is the blade. An inactive one may linger for a frame or two.
  PenetrationList penetrations;
  /// The links in which it is the victim, their stabbers and their number.
  PenetrationList victimPenetrations;
  unsigned stabWoundCount = 0;

 private:
  /// A collider in touch. These are kept so that heat and charge also flow between sleeping bodies.
  struct Touch {
    Ref<Collider> collider;
    Ref<GameObject> object;  // the collider's
    bool IsLive() const;
  };
  static constexpr size_t kMaxTouches = 8;

  bool onFire = false;
  /// Its audio sources are switched on: saves looking at them in every frame.
  bool isSounding = false;
  bool isSlideSounding = false;
  float affectSurroundingTimer = 0;
  float sizzleAudioHeat = 0;  // seconds until it may sizzle aloud again
  /// The burn progress that its sprite's shader was last given.
  float shownBurnProgress = -1;
  Vec2 previousVelocity;
  /// Made when the first of them is needed.
  std::unique_ptr<BodyEffects> effects;
  SmallVector<Touch, kMaxTouches> touching;

 public:
  /// Those on its own object that are no triggers.
  std::vector<Ref<Collider>> colliders;
  /// On its object or above; may be none.
  Ref<engine::SortingGroup> SortingGroup;
  /// Most bodies have none.
  Ref<game::LocalFirePropagationMap> LocalFirePropagationMap;
  Ref<ContextMenuOptionComponent> ContextMenuOptions;
  Ref<Activations::NodeBehaviour> ActivationNode;

  /// For noise that differs from body to body. Both lie within 1500 of zero.
  float seed = 0;
  int intSeed = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool ShouldUpdate() const { return enabled && !isDisintegrated; }
  void ManagedUpdate();
  void ManagedFixedUpdate();
  void ManagedLateUpdate();

  // ---- What the player and other things may do with it

  bool Selectable = true;
  bool Resizable = true;
  /// Also needed for flipping and disintegrating.
  bool Deletable = true;
  bool Disintegratable = true;
  bool IsMeleeWeapon = false;
  bool ReflectsLasers = false;
  bool AbsorbsLasers = true;
  bool BulletPenetration = true;
  bool SpawnSpawnParticles = true;
  bool beingHeldByGripper = false;

  void Disintegrate();

  /// Replaces its whole item with a mirrored copy. Does nothing while nothing is selected.
  void Flip();
  void OnDrop();

  // ---- Mass

  /// At the present scale.
  float InitialMass = 0;
  float InitialGravityScale = 0;
  bool IsWeightless = false;

  /// Call after changing the object's scale.
  void RecalculateMassBasedOnSize();
  void MakeWeightless();
  void MakeWeightful();

  // ---- Shape (physical_shape.cpp)

  static bool IsInsideOf(std::span<const Ref<Collider>> shapes, Vec2 point);
  /// Call after replacing its colliders.
  void ResetColliderArray() { colliders = FindSolidColliders(); }
  void BakeColliderGridPoints();
  int LocalGridPointLength() const { return static_cast<int>(LocalColliderGridPoints.size()); }
  void CalculateCircumference();
  float GetScaledCircumference() const;
  float ObjectAreaByMass() const;
  Vec2 GetClosestPointTo(Vec2 point) const;
  /// In its own space.
  Vec2 GetRandomGridPoint() const;
  Vec2 GetLowestGlobalGridPoint() const;
  /// Both results are in its own space. Without holding positions: zero, and the largest float.
  Vec2 GetNearestLocalHoldingPoint(Vec2 worldPoint, float& distanceSquared) const;
  Vec2 GetWorldCenterOfMass() const;

  // ---- Heat and fire (physical_heat.cpp)

  float TemperatureWhenBurningLerpMultiplier = 1;
  float BurningProgressionMultiplier = 1;

  bool OnFire() const { return onFire; }
  float GetHeatCapacity() const;
  /// Catches by chance, or for certain when flammability is ignored; never if the material cannot burn.
  /// The position is where the flames start on a body with a fire map.
  void Ignite(bool ignoreFlammability = false);
  void Ignite(bool ignoreFlammability, Vec2 position);
  void Ignite(Vec2 position) { Ignite(false, position); }
  void Extinguish();
  /// A puff of smoke. The sound plays at most once a second.
  void Sizzle(bool withSound = true);

  // ---- Charge (physical_charge.cpp)

  /// Up to this much has no effect that shows.
  static constexpr float kNoticeableCharge = 0.001f;

  bool ForceNoChargeParticles = false;
  /// Off stops charge passing by touch, even if the material conducts.
  bool ConductOverride = true;

  float Charge() const { return ForceNoCharge ? 0 : charge; }
  void SetCharge(float value) { charge = value; }
  float GetChargeWithWireResistance() const { return Charge() * EnergyWireResistance; }
  void Shocked(Vec2 zap);

  // ---- Water. Water and lava set these; wetness dries within a second.

  bool IsInLava = false;
  int underwaterMarkings = 0;
  float CurrentWaterSurfaceLevel = 0;
  float BuoyancyModifier = 1;

  // ---- Contacts (physical_contacts.cpp)

  bool IsTouchingSomething() const;
  SmallVector<CurrentContact, 8> GetCurrentContacts() const;
  /// Its velocity after the last frame, and so before any impact in this one.
  Vec2 GetPreviousVel() const { return previousVelocity; }
  void OnCollisionEnter2D(const Collision& collision);
  void OnCollisionStay2D(const Collision& collision);
  void OnCollisionExit2D(const Collision& collision);

  // ---- Sounds (physical_sounds.cpp)

  bool PlaySliderSound = true;
  void StopSlidingSound();
  /// World units by which its sounds carry further.
  float SoundVolumeBoost = 0;

  /// None before the first frame and on a static object. It is disabled while silent.
  Ref<AudioSource> MainAudioSource() const { return audioSource; }
  void PlayClipOnce(const Asset<AudioClip>& clip, float volume = 1);

  // ---- Outline, bullet hits and decals (physical_looks.cpp)

  bool HasOutline = true;
  bool DisplayBloodDecals = true;

  bool ShowOutline() const { return showOutline; }
  void SetShowOutline(bool show);
  /// Call after changing its sprite.
  void RefreshOutline();
  void Shot(const game::Shot& shot);
  void ExitShot(const game::Shot& shot);
  void Decal(const DecalInstruction& instruction);
  void ClearAllDecals();

  // ---- Stabbing (physical_stabbing.cpp)

  int MaximumStabVictims = 64;
  /// A contact this near to a loose end of an edge counts as one with its tip.
  float LooseEndSize = 0.49f;
  /// Above 1, its blade slips out sooner.
  float StabReleaseSpeedModifier = 1;
  bool StabCausesWound = true;
  float StabWoundSizeMultiplier = 1;
  /// The stabbers of the links in `victimPenetrations`.
  std::vector<Ref<PhysicalBehaviour>> beingStabbedBy;

  bool IsBeingStabbed() const { return stabWoundCount != 0; }
  /// How fast its blade slides in `victim`, and where it entered. Zero if it is not in there.
  float GetRelativeStabSpeed(Ref<PhysicalBehaviour> victim) const;
  Vec2 GetGlobalStabPoint(Ref<PhysicalBehaviour> victim) const;
  /// The tip of one of its edges, in the world.
  Vec2 GetSharpEnd(const SharpAxis& edge) const;
  /// Lodges an edge at a point of the victim's own space, without any test or message.
  Penetration& DoStab(PhysicalBehaviour& victim, const SharpAxis& edge, Vec2 anchor);
  void Stabbed();
  void OnJointBreak2D(Ref<Joint> joint);
  void OnBeforeSerialise();
  void OnAfterDeserialise(const std::vector<Ref<GameObject>>& rebuilt);

  // ---- Activation (physical_activation.cpp)

  bool SendUserPropagation = true;
  /// Seconds before wires pass on a signal from this body. Negative: they never do.
  float ActivationPropagationDelay = 0.1f;
  /// The continuous signals received, by channel. The continuous clock resets them.
  std::array<DeltaInt, 3> ContinuousActivationTracker;

  /// Without a channel, these ask whether it is so on any.
  bool IsBeingUsedContinuously() const;
  bool IsBeingUsedContinuously(int channel) const;
  bool WasBeingUsedContinuously() const;
  bool WasBeingUsedContinuously(int channel) const;
  bool StartedBeingUsedContinuously() const;
  bool StartedBeingUsedContinuously(int channel) const;
  bool StoppedBeingUsedContinuously() const;
  bool StoppedBeingUsedContinuously(int channel) const;
  void Use();
  void UseContinuous(const ActivationPropagation& signal);
  /// Sends "Use" on every channel to its object and all below it.
  void ForceSendUse();
  void HaltPropagation() { ActivationPropagationDelay = -1; }
  /// The same, once the signal that is on its way has passed.
  void HaltNextPropagation();

 private:
  void DrawSeeds();
  void MeasureShape();
  void SetUpRigidbody();
  void UpdateCollisionQuality();
  void RemoveIfOutOfBounds();
  void ReportRemoval();
  void AddContextMenuButtons();

  std::vector<Ref<Collider>> FindSolidColliders() const;
  void WarnIfUnbaked() const;

  void UpdateFire(float seconds);
  void StepTemperature();
  void StepCombustion();
  void StepFlames();
  bool CatchFire(bool ignoreFlammability);
  void AffectSurroundings();
  void HeatByFriction(Vec2 relativeVelocity);
  void SizzleAgainst(const PhysicalBehaviour& other);

  void DecayCharge();
  bool Conducts() const { return ConductOverride && Properties->Conducting; }
  void ConductTo(PhysicalBehaviour& other) const;
  void ArcTo(PhysicalBehaviour& other, Vec2 point) const;
  void ShareChargeThroughBlade(PhysicalBehaviour& victim);

  void RememberTouch(Ref<Collider> collider);
  void EndTouches();
  void ExchangeWithTouching();
  void MeasureSliding(const Collision& collision);
  void UpdateScrapeSparks(const Collision& collision);

  void CreateAudioSources();
  void PlayImpactSound(float impulse);
  void UpdateSounds(float seconds);
  void UpdateSlidingSound();

  void ShowSpawnParticles();
  void ShowImpact(const game::Shot& shot, float size);
  void UpdateEffects(float seconds);
  BodyEffects& Effects();
  void WashOffDecals();

  void TryStab(PhysicalBehaviour& victim, const Collision& collision, const ContactPoint& contact);
  bool IsNearLooseEnd(Vec2 point) const;
  const SharpAxis* FindLeadingEdge(Vec2 motion, Vec2 inwards) const;
  Ref<SliderJoint> AddStabJoint(const PhysicalBehaviour& victim, const SharpAxis& edge, Vec2 anchor);
  const Penetration* LinkTo(Ref<PhysicalBehaviour> victim) const;
  void AgePenetrations(float seconds);
  void StepPenetrations();
  void TestRelease(Penetration& link);
  void DestroyStabJoint(Penetration& link);
  void WithdrawFromVictims();
  void ExpelStabbers();

  bool showOutline = false;
  int outOfBoundsDuration = 0;  // seconds
  float slideIntensity = 0;
  Ref<AudioSource> audioSource;
  Ref<AudioSource> slidingAudioSource;
  Ref<SpriteRenderer> outlineSpriteRenderer;
  std::vector<Ref<DecalControllerBehaviour>> decalControllers;

 public:
  // ---- What no step or frame reads. Kept apart, so that the fields that a crowd's every step reads share
  // fewer cache lines.

  Event<> OnDisintegration;

  // Shape
  /// The sprite's world bounds on creation.
  Bounds InitialBounds;
  /// Cells along each side of the lattice that the grid points are taken from.
  int GridRes = 4;
  /// Points inside its colliders, then points on their outlines. Baked on the first frame when empty.
  std::vector<Vec2> LocalColliderGridPoints;
  /// Around the grid points, in its own space. Negative until calculated.
  float Circumference = -1;
  /// Where a hand may grip it, in its own space.
  std::vector<Vec2> HoldingPositions;

  // Sounds
  /// Played instead of the material's.
  std::vector<Asset<AudioClip>> OverrideImpactSounds;
  std::vector<Asset<AudioClip>> OverrideShotSounds;

  // Stabbing
  /// `penetrations` as a snapshot keeps them, side by side.
  std::vector<Guid> serialisable_victims;
  std::vector<float> serialisable_durations;
  std::vector<SharpAxis> serialisable_axes;
  std::vector<Vec2> serialisable_anchors;
  std::vector<Boolean> serialisable_active;

 private:
  /// `InitialBounds` as they are when it is made unturned, which a snapshot that laid its own over them
  /// gives way to.
  Bounds boundsOnCreation;
};

}  // namespace game
