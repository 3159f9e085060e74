#pragma once

#include <span>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Rigidbody;
class Sprite;
}  // namespace engine

namespace game {

class PhysicalProperties;
struct LimbSprites;

/// Cuts a sprite into physical shards. It does not keep track of them.
class ShatteredObjectGenerator : public Component {
 public:
  Asset<engine::Sprite> Sprite;
  int PartCount = 5;
  /// Below 1 some of the sprite is lost; above, shards overlap.
  float PartSizeRatio = 1;
  float PartMass = 0.05f;
  Layer PartsLayer = Layer::Default;
  Asset<PhysicalProperties> PartsPhysicalProperties;
  float Brightness = 1;
  /// The strongest impulse that a shard starts with, and the angular impulse that each does.
  float RandomForceIntensity = 0.1f;
  float RandomTorqueIntensity = 0.1f;
  /// The shards then take the place of its own object, and the motion of the rigid body on it, if any.
  bool GenerateOnStart = false;

  /// For each pair of shards to hang together, and for each that is near `ConnectTo` to hang on to that.
  float GenerateSoftJointsChance = 0;
  Ref<Rigidbody> ConnectTo;
  float ConnectToRange = 0.1f;
  /// The least and the greatest break force.
  Vec2 SoftJointStrengthRange{25, 50};

  void OnFirstFrame() override;
  /// The shards take the pose of `toReplace` and the motion of `source`; either may be none. As many of them
  /// as fit are put into `creationBuffer`. Answers how many were made.
  int Generate(Ref<GameObject> toReplace, Ref<Rigidbody> source,
               std::span<Ref<GameObject>> creationBuffer = {});

 private:
  Ref<GameObject> CreateShard(int index, std::string_view name, Ref<GameObject> toReplace) const;
  std::vector<Vec2> ShardOutline(Color range) const;
  void Launch(Rigidbody& shard, Ref<Rigidbody> source) const;
  void AddSoftJoints(const Found<Rigidbody>& shards, Vec2 origin, bool mayConnect) const;
  void AddSpring(Ref<Rigidbody> a, Ref<Rigidbody> b) const;
  void Connect(Ref<Rigidbody> shard) const;
  Vec2 ConnectionPoint(Vec2 origin) const;
};

/// Marks a generated shard.
class ShatteredShardBehaviour : public Component {};

/// The generators of a limb's three layers. Each may be none.
class ShatteredObjectSpriteInitialiser : public Component {
 public:
  Ref<ShatteredObjectGenerator> BoneGenerator;
  Ref<ShatteredObjectGenerator> FleshGenerator;
  Ref<ShatteredObjectGenerator> SkinGenerator;

  /// Missing sprites leave their generator as it is. Does nothing on an object without a skin.
  void UpdateSprites(const LimbSprites& sprites);
};

}  // namespace game
