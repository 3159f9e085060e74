#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Rigidbody;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// One paint scheme of a car: a sprite for each of its panels.
struct CarSprites {
  Asset<Sprite> Body;
  Asset<Sprite> Background;
  Asset<Sprite> Bonnet;
  Asset<Sprite> Boot;
  Asset<Sprite> FrontDoor;
  Asset<Sprite> BackDoor;
};

/// Gives each new car one of its paint schemes, and a loaded one the scheme it had.
class RandomCarTextureBehaviour : public Component {
 public:
  Ref<SpriteRenderer> Body;
  Ref<SpriteRenderer> Background;
  Ref<SpriteRenderer> Bonnet;
  Ref<SpriteRenderer> Boot;
  Ref<SpriteRenderer> FrontDoor;
  Ref<SpriteRenderer> BackDoor;
  std::vector<CarSprites> Textures;
  /// -1 picks one at random.
  int chosenIndex = -1;
  Event<> OnAfterChange;

  void OnCreate() override;
  void OnFirstFrame() override {
    started = true;
    SetSpritesToIndex();
  }

  /// Applies `chosenIndex`, brought into range: past the end is the first, below -1 the last.
  void SetSpritesToIndex();

 private:
  bool started = false;
};

/// Joins the listed wheels to its own body with sprung, motorised wheel joints when it is created.
class AutomaticWheelJointCreator : public Component {
 public:
  std::vector<Ref<Rigidbody>> Wheels;
  float Frequency = 8;  // hertz
  float Dampening = 1;  // damping ratio

  void OnCreate() override;
};

}  // namespace game
