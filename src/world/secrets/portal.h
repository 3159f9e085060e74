#pragma once

#include "core/prelude.h"

namespace engine {
class Renderer;
}

namespace game {

/// A portal that, once it has been watched for ten seconds, makes a hidden map the one to load and offers
/// to clear the scene, which then takes the player there. It lifts off once.
class wh final : public Component {
 public:
  static constexpr float kWatchSeconds = 10;

  Event<> OnLiftoff;
  /// The hidden map: placed under the map loader in place of a registered map's template.
  Asset<Prefab> Uncharted;
  Ref<GameObject> ToRemove;  // nothing reads it
  std::string NoClearTag;    // nor this
  float t = 0;               // seconds watched, by each camera that sees it
  bool liftoff = false;

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Liftoff();

  Ref<engine::Renderer> renderer;
};

}  // namespace game
