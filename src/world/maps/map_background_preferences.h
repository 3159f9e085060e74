#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
struct Member;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Shows the background picture that the player chose in the settings, and follows changes of it.
class MapBackgroundPreferences : public Component {
 public:
  /// What one value of the `Background` preference shows.
  struct Settings {
    int index = 0;
    /// How many times the picture repeats.
    float Tilling = 1;
    /// A second layer shown with this entry alone; may be none.
    Ref<GameObject> BGSecond;
  };

  std::vector<Settings> SettingsList;
  Ref<SpriteRenderer> renderer;

  void OnFirstFrame() override;
  void OnDestroy() override;

  void OnBackgroundChanged(const Member& field);
};

}  // namespace game
