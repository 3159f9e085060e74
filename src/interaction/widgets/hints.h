#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Renderer;
}

namespace game {

/// Shows a renderer only while the pointer is near.
class AppearWhenMouseNear : public Component {
 public:
  float MinDistance = 0;  // pixels
  Ref<engine::Renderer> Renderer;
  /// Its own object, if not set.
  Ref<GameObject> Center;
  /// Stays hidden while a renderer of one of its ancestors is disabled.
  bool ConsiderParentRenderers = false;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  std::vector<Ref<engine::Renderer>> parentRenderers;
};

/// Shows one of two children by the input in use: `Touch` once the pointer has last moved by a finger, `Keys`
/// otherwise, so that a hint never asks a touch screen for a key.
class TouchVariant : public Component {
 public:
  Ref<GameObject> Keys;
  Ref<GameObject> Touch;

  void OnFrame() override;
};

/// One step of the tutorial: it shows until the player has used an action, in this run or an earlier one.
class DisableWhenControlTrigger : public Component {
 public:
  std::string Control;
  /// The key under which it is remembered; its object's name if blank.
  std::string IdentityOverride;
  Ref<DisableWhenControlTrigger> NextStep;
  bool NeverSkip = false;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// The action was done another way, as a drop from the catalog spawns without the spawn key. Counts
  /// in this frame and the next, whichever runs first.
  static void Performed(std::string_view control);

 private:
  bool WasPerformed() const;
  const std::string& Identity() const;
  void Finish();
};

}  // namespace game
