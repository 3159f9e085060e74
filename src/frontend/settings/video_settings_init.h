#pragma once

#include "core/prelude.h"

namespace engine {
class PostProcessing;
}

namespace game {

/// Pushes the video and physics preferences into the engine.
class VideoSettingsInitBehaviour : public Component {
 public:
  /// Raised at the start of every `Sync`.
  Event<> OnLoadStart;

  void OnFirstFrame() override { Sync(); }
  void Sync();
  static void SetPost(Ref<PostProcessing> volume);
};

/// The place of the preferences that need no applying.
class GameSettingsInitBehaviour : public Component {
 public:
  std::string CollisionKey;

  void Sync() {}
};

}  // namespace game
