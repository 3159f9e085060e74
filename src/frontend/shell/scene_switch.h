#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Text;
}

namespace game {

class LoadingBarBehaviour : public Component {
 public:
  /// Scaled along x.
  Ref<GameObject> background;
  Ref<Text> text;

  /// From 0 to 1.
  void SetProgress(float progress);
};

/// Loads another scene, behind the page "Loading" if this one has a loading bar.
class SceneSwitchBehaviour : public Component {
 public:
  std::string SceneName;

  void Switch();

 private:
  static Routine ShowProgress(Ref<LoadingBarBehaviour> loadingBar);
};

/// Goes on to another scene once everything in this one has had its first frame.
class GoToScene : public Component {
 public:
  std::string Scene;

  void OnFirstFrame() override { StartRoutine(Leave()); }

 private:
  Routine Leave();
};

}  // namespace game
