#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// Plays random clips back to back for as long as it is there. A shock may make it skip or go out of tune.
class RadioBehaviour : public Component {
 public:
  std::vector<Asset<AudioClip>> clips;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void Shocked(Vec2 position);

 private:
  Ref<AudioSource> audioSource;
};

}  // namespace game
