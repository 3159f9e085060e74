#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
class TextMeshLocalizedUI;

/// One press-and-hold button of an on-screen panel. Its template binds the pointer's press to `InvokeDown`
/// and the release, wherever it happens, to `InvokeUp`.
class JoystickButton : public Component {
 public:
  using Action = std::function<void()>;

  /// The element that takes the presses.
  Ref<GameObject> button;
  /// Optional: what the button shows, for a driver that changes it.
  Ref<engine::Image> Icon;
  Ref<TextMeshLocalizedUI> Label;

  /// Replaces the earlier actions. A panel can outlive what it drives, so they must check what they capture.
  virtual void AddTriggers(Action press, Action release);
  void InvokeDown();
  void InvokeUp();

 private:
  Action press;
  Action release;
};

/// A panel of buttons that drive one body. It goes as soon as the selection changes, and tells its body so.
class Joystick : public Component {
 public:
  /// In the template's order.
  std::vector<Ref<JoystickButton>> Buttons;
  /// Buttons of the panel that sit elsewhere on the screen; they go with it.
  std::vector<Ref<GameObject>> ButtonsReference;
  Ref<PhysicalBehaviour> Target;

  void OnFirstFrame() override;
  /// Also folds the catalog away if it is out.
  void SetTarget(Ref<PhysicalBehaviour> target);

 private:
  void OnSelectionChanged();
};

/// Where the panels go.
class JoystickController : public Component {
 public:
  static inline Ref<JoystickController> main;

  /// The interface object under which the panels are made.
  Ref<GameObject> Container;

  void OnCreate() override { main = this; }

  /// Makes a panel or button of the template in `Container`, at `offset` from its anchor point. The anchor
  /// is a point of the screen in shares, (0, 0) being the bottom left.
  Ref<GameObject> Create(const Asset<Prefab>& prefab, Vec2 anchor, Vec2 offset) const;

  /// A registry of panels by key. Nothing in the game uses it.
  Ref<Joystick> AddOrGetJoystick(const std::string& key, Ref<Joystick> joystick);
  void OnJoystickDestroyed(const std::string& key, Ref<Joystick> joystick);

 private:
  std::unordered_map<std::string, Ref<Joystick>> joysticks;
};

/// Folds the catalog's slide-out panel away when it is out, as taking control of something does.
void CloseCatalogSlide();

}  // namespace game
