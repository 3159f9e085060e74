#pragma once

#include "core/prelude.h"
#include "engine/input/key.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

/// The key field of a dialog: clicked, it waits for the next key that is let go. Moving the pointer far
/// away meanwhile keeps the key it had.
class KeyTriggerEditor : public Component {
 public:
  /// The pointer may move this far, in pixels, while the field waits.
  static constexpr float kCancelDistance = 200;

  Key SetKey = Key::None;
  Ref<engine::Text> Text;
  /// Start waiting as soon as it is shown.
  bool EditOnShow = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  void StartWaiting();
  bool IsWaiting() const { return isWaiting; }

 private:
  Routine Wait();
  void ShowKey();
  void StopWaiting();

  Ref<Button> button;
  bool isWaiting = false;
};

}  // namespace game
