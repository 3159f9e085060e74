#pragma once

// Components for the templates of pooled effects.

#include "core/prelude.h"

namespace game {

class ObjectPoolBehaviour;

/// Hands its object back when the particles on it have run out.
class PoolableParticleSystemHelper : public Component {
 public:
  void OnCreate() override;
  void OnPoolableInitialised(Ref<ObjectPoolBehaviour> from) { pool = from; }
  void OnParticlesStopped();

 private:
  Ref<ObjectPoolBehaviour> pool;
};

/// Undoes whatever scale the last user gave the instance.
class PoolableSizeHelper : public Component {
 public:
  void OnCreate() override { localScaleAtStart = object->LocalScale(); }
  void OnPoolableReinitialised() { object->SetLocalScale(localScaleAtStart); }

 private:
  Vec2 localScaleAtStart{1, 1};
};

/// Lets others find the pool that the instance came from.
class PoolOriginBehaviour : public Component {
 public:
  Ref<ObjectPoolBehaviour> OriginPool;

  void OnPoolableInitialised(Ref<ObjectPoolBehaviour> from) { OriginPool = from; }
};

/// Hands its object back after a fixed time.
class ReturnToPoolAfterTime : public Component {
 public:
  float Life = 1;  // seconds

  void OnFrame() override;
  void OnPoolableInitialised(Ref<ObjectPoolBehaviour> from);
  float Progress() const { return time / Life; }

 private:
  Ref<ObjectPoolBehaviour> pool;
  float time = 0;
};

}  // namespace game
