#pragma once

#include <unordered_map>
#include <vector>

#include "core/prelude.h"

namespace game {

/// Reuses the instances of one effect template. They are handed back, never destroyed.
class ObjectPoolBehaviour : public Component {
 public:
  /// The tag of templates that are meant to go through a pool.
  static constexpr std::string_view PoolableTag = "Poolable";

  Asset<engine::Prefab> Prefab;
  uint32_t MaxPoolSize = 256;
  float InactivityThresholdInSeconds = 300;  // unused for this long, it destroys its instances

  void OnFrame() override;

  /// An active instance at `position`, or none when all are in use.
  Ref<GameObject> Request(Vec2 position);
  void Return(Ref<GameObject> instance);
  /// Destroys every instance, in use or not.
  void Clear();

  int GetPoolSize() const { return static_cast<int>(createdObjects.size()); }
  int GetActivePoolSize() const;
  int GetInactivePoolSize() const { return static_cast<int>(availableObjects.size()); }

 private:
  Ref<GameObject> Reuse(Vec2 position);

  std::vector<Ref<GameObject>> createdObjects;
  std::vector<Ref<GameObject>> availableObjects;
  float inactivityTimer = 0;
};

/// The scene's pools, one for each template.
class PoolGenerator : public Component {
 public:
  static inline Ref<PoolGenerator> Instance;

  // What each new pool starts with.
  uint32_t PoolSize = 256;
  float PoolInactivityThreshold = 300;  // seconds

  void OnCreate() override { Instance = this; }

  /// None unless the template has a pool already.
  Ref<ObjectPoolBehaviour> GetFor(const Asset<Prefab>& prefab) const;
  Ref<ObjectPoolBehaviour> Ensure(const Asset<Prefab>& prefab);
  Ref<GameObject> RequestPrefab(const Asset<Prefab>& prefab, Vec2 position) {
    return Ensure(prefab)->Request(position);
  }

 private:
  std::unordered_map<Asset<Prefab>, Ref<ObjectPoolBehaviour>> pools;
};

/// An instance of an effect: from its pool when the template is tagged "Poolable", else a new one.
/// None when the pool has run dry, and then the effect is skipped.
Ref<GameObject> SpawnEffect(const Asset<Prefab>& effect, Vec2 position);

}  // namespace game
