#pragma once

#include <vector>

#include "core/breakage/destroyable.h"

namespace engine {
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// A breakable whose debris shows the pattern that it had itself.
class VaseBehaviour : public DestroyableBehaviour {
 public:
  void OnCreate() override;

 protected:
  void OnDebrisCreated(Ref<GameObject> debris, Vec2 velocity) override;

 private:
  Ref<SpriteRenderer> spriteRenderer;
};

/// On the root of a vase's debris.
class VaseDebrisBehaviour : public Component {
 public:
  Ref<ParticleSystem> SmallDebris;
  /// Each shows the whole sprite through a mask of its own.
  std::vector<Ref<SpriteRenderer>> Shards;

  void SetSprite(const Asset<Sprite>& vaseSprite);
};

}  // namespace game
