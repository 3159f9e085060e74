#pragma once

#include <array>
#include <vector>

#include "core/prelude.h"
#include "engine/physics/queries.h"

namespace engine {
class AudioClip;
class AudioSource;
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

class ActivationPropagation;
class ImmobilityFieldBehaviour;
class PhysicalBehaviour;
class TeslaCoilLightningBoltBehaviour;

/// A coil that, while switched on, throws arcs at conducting things around it. Its own charge plays no
/// part, except that two charged coils held one above the other by charged immobility fields pair up.
class TeslaCoilBehaviour : public Component {
 public:
  Asset<Prefab> bolt;
  unsigned BoltCount = 2;
  bool Activated = false;
  /// What appears between two paired coils.
  Asset<Prefab> Wh;
  Ref<PhysicalBehaviour> physicalBehaviour;
  std::vector<Ref<GameObject>> bolts;
  std::vector<Ref<ImmobilityFieldBehaviour>> whCapturers;
  /// The hum.
  Ref<AudioSource> audioSource;
  std::vector<Asset<AudioClip>> sparkClips;
  bool whReady = false;
  Ref<GameObject> instantiatedWhO;
  /// Rebuilt from a snapshot: such a coil never pairs.
  bool unfit = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;

  void Use(const ActivationPropagation& signal);
  void OnImmobilityCapture(Ref<ImmobilityFieldBehaviour> field);
  void OnImmobilityRelease(Ref<ImmobilityFieldBehaviour> field);
  void OnAfterDeserialise() { unfit = true; }
  void PlaySparkSound();

 private:
  void Apply();
  bool MeetsPairingConditions() const;
  void DestroyPairingEffect();
};

/// One arc of a tesla coil: it picks a conducting body within reach several times a second, charges it and
/// shakes it, or flickers into the air when there is none.
class TeslaCoilLightningBoltBehaviour : public Component {
 public:
  static constexpr int kPointCount = 64;

  Asset<Prefab> Spark;
  Asset<Material> LightningMaterial;
  Ref<engine::LineRenderer> lineRenderer;
  float seed = 0;
  /// Seconds that the current arc lives.
  float life = 0;
  LayerMask layer;
  /// The sideways swing along the arc, over its length 0..1.
  Curve curve;
  float Radius = 6;
  Ref<PhysicalBehaviour> target;
  /// The age of the current arc.
  float t = 0;
  Vec2 randomOffset;
  Ref<TeslaCoilBehaviour> parent;

  void OnCreate() override;
  void OnFrame() override;

 private:
  void StartArc();
  void FindTarget();
  Vec2 EndPoint();
  void DrawArc(Vec2 end);
  Vec2 SmoothRandom(float frequency) const;

  std::array<Vec2, kPointCount> positions{};
  std::vector<Ref<Collider>> colliderArray;
  float baseWidth = 0;
};

}  // namespace game
