#pragma once

// Components that make each copy of a template a little different.

#include <vector>

#include "core/prelude.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Kicks the rigid body of its object once, and then removes itself.
class RandomForceAtStart : public Component {
 public:
  /// The strongest impulse and angular impulse.
  float PositionalVelocityStrength = 5;
  float RotationalVelocityStrength = 5;

  void OnFirstFrame() override;
};

class RandomSpawnedSize : public Component {
 public:
  /// The smallest and the largest scale.
  Vec2 Range{0.95f, 1};

  void OnCreate() override;
};

/// Shows one of several sprites. Copies and saves keep the choice.
class RandomSpriteBehaviour : public Component {
 public:
  static constexpr int kNotChosen = -10000;

  bool PickRandomOnStart = true;
  bool RefreshOutlineOnChange = true;
  std::vector<Asset<Sprite>> sprites;
  int chosenIndex = kNotChosen;
  Event<> OnAfterChange;

  void OnCreate() override;
  /// Shows the choice again, since a saved one is restored after creation.
  void OnFirstFrame() override { SetSpriteToIndex(); }
  /// Shows the sprite at `chosenIndex`. Past either end of the list, it takes the other end.
  void SetSpriteToIndex();

 private:
  Ref<PhysicalBehaviour> phys;
  Ref<SpriteRenderer> spriteRenderer;
};

/// Shows the sprite that goes with the choice of the `RandomSpriteBehaviour` on or above its object.
class RandomSpriteChildBehaviour : public Component {
 public:
  std::vector<Asset<Sprite>> Sprites;

  void OnCreate() override;
  void SyncSprite();

 private:
  Ref<SpriteRenderer> spriteRenderer;
  Ref<RandomSpriteBehaviour> parent;
};

}  // namespace game
