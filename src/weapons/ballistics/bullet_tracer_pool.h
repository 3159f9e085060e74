#pragma once

#include "core/pools/object_pool.h"

namespace game {

/// The lines of all visible bullets. Its template has a line renderer of two points in its own space.
class BulletTracerPool final : public ObjectPoolBehaviour {
 public:
  static inline Ref<BulletTracerPool> Instance;

  void OnCreate() override { Instance = this; }
};

}  // namespace game
