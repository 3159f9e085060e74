#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/input/key.h"

namespace engine {
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// A signal source bound to one key: pressing the key signals on every channel, holding it sends a
/// continuous signal, and, set to double trigger, letting go signals again. Its lamp glows with each
/// signal and cools. It reads the keyboard itself, not the named commands.
class KeyTriggerBehaviour : public Component {
 public:
  Key KeyCode = Key::None;
  bool DoubleTrigger = false;
  /// What the key does, for the line below the device.
  std::string Description;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// The lamp's colour by its heat, 0 to 1.
  Gradient LightGradient;
  Ref<SpriteRenderer> ActiveLight;
  Ref<WorldText> KeyLabel;
  /// Raised as its key goes down: for the click of its keycap.
  Event<> OnKeyDown;
  /// On a child object, so that it can stay upright.
  Ref<WorldText> DescriptionGizmo;
  float SignalHeat = 0;
  /// Heat lost per second.
  float SignalCooldownSpeed = 1;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetKey(Key key);
  void SetDescription(std::string description);
  void UpdateDisplay();

 private:
  void Pulse();
  void SendContinuous();
  void AskForKey();
  void AskForDescription();

  bool shouldSendContinuous = false;
};

}  // namespace game
