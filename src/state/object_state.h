#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/prelude.h"
#include "engine/base/guid.h"

namespace engine {
struct Member;
}

namespace game {

/// The objects of one rebuilt batch, by identity.
using ReferencePool = std::unordered_map<Guid, Ref<GameObject>>;

/// The snapshot of one of the game's components: its `Saved` members, by name.
struct ComponentPrototype {
  struct ComponentReferenceLink {
    Guid UniqueIdentity;                      // of the object
    const TypeInfo* ComponentType = nullptr;  // null when the object itself is meant
  };

  bool Enabled = true;
  const TypeInfo* Type = nullptr;  // null when a file names a class that is not there
  OrderedMap<std::string, Value> storedFields;
  OrderedMap<std::string, Value> storedProperties;
  OrderedMap<std::string, ComponentReferenceLink> storedReferenceFields;

  static ComponentPrototype Of(const Component& component);
  static bool ShouldSerialiseField(const Member& member);
  static bool ShouldSerialiseProperty(const Member& member);

  /// Fields first, then properties. A member that is gone is skipped; one of another type warns.
  void InjectIntoComponent(Component& target) const;
  /// A link to something outside the pool warns, and leaves the field as it is.
  void LinkReferencesToComponent(Component& target, const ReferencePool& pool) const;
};

struct TransformPrototype {
  Vec2 RelativePosition;
  Vec3 LocalScale{1, 1, 1};    // files hold a depth, which means nothing here
  float RelativeRotation = 0;  // degrees
};

/// The snapshot of one spawned item. It holds nothing live, and can be rebuilt any number of times.
struct ObjectState {
  using Prototypes = std::vector<ComponentPrototype>;

  std::string SpawnableAssetName;
  TransformPrototype Root;                               // relative to the origin of the capture
  OrderedMap<std::string, TransformPrototype> Children;  // relative to the root, by path
  Prototypes RootComponentData;
  OrderedMap<std::string, Prototypes> ChildComponentData;

  /// The game's own components are, unless their class is marked to be skipped.
  static bool IsComponentToSerialise(const Component& component);
  void PackComponentData(const GameObject& origin, const std::vector<Ref<GameObject>>& children);

  /// Rebuilds the item about `origin`. With `flipped` it is placed for mirroring, which is left to the
  /// caller. Throws, leaving nothing behind, if it cannot be done.
  Ref<GameObject> CreateNew(Vec2 origin, bool flipped) const;
  /// The n-th prototype of a class goes to the n-th such component, which is added if it is missing.
  static void Reconstruct(GameObject& target, const Prototypes& prototypes);

  void LinkReferences(GameObject& target, const ReferencePool& pool) const;
  static void LinkReferencesFrom(GameObject& target, const Prototypes& prototypes, const ReferencePool& pool);

 private:
  void Restore(GameObject& root) const;
};

}  // namespace game
