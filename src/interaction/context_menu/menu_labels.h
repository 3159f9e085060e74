#pragma once

// Labels and buttons that follow the state of something else.

#include <functional>
#include <optional>
#include <string>

#include "core/prelude.h"

namespace engine {
class Button;
class Text;
struct Member;
}  // namespace engine

namespace game {

class HasTooltipBehaviour;

/// Keeps the label on or below its object at whatever a function gives.
class TextUpdaterBehaviour : public Component {
 public:
  std::function<std::string()> StringFunction;

  void OnCreate() override;
  void OnAfterFrame() override;

  /// Shows the translation of `key`, or the key itself when the table lacks it, and names the object after
  /// it.
  void ShowKey(const std::string& key);

 private:
  Ref<Text> textMesh;
};

/// The base of what follows a boolean member of another component, given by name.
class PropertyFollower : public Component {
 public:
  Ref<engine::Component> Component;
  std::string Property = "enabled";

  void OnCreate() override;

 protected:
  /// Nothing when the member or the component is missing.
  std::optional<bool> Read() const;

 private:
  const Member* foundProperty = nullptr;
};

/// Shows one of two texts.
class ConditionalTextBehaviour : public PropertyFollower {
 public:
  /// The label on its own object, if none.
  Ref<Text> TextMesh;
  std::string TrueText = "Yes";
  std::string FalseText = "No";

  void OnCreate() override;
  void OnEnable() override { t = interval; }
  void OnAfterFrame() override;

 private:
  static constexpr float interval = 0.1f;  // real seconds

  float t = 0;
};

/// Dims and locks a built-in entry of the context menu while it cannot be used.
class ContextMenuInteractableConditionalBehaviour : public PropertyFollower {
 public:
  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  Ref<Button> button;
  Ref<HasTooltipBehaviour> tooltip;
  Ref<Text> label;
};

}  // namespace game
