#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Text;
}

namespace game {

/// A box that explains what is under the pointer. Any number of elements share one.
class TooltipDisplayBehaviour : public Component {
 public:
  /// The scene's floating box.
  static inline Ref<TooltipDisplayBehaviour> Main;

  Ref<Text> TooltipText;
  /// Makes it `Main`, and keeps it beside the pointer. Otherwise it stays where its screen put it.
  bool FollowsPointer = false;

  void OnCreate() override;
  void OnBeforeDraw() override;

  /// Rich text, as it stands.
  void DisplayText(std::string_view text);
  void Hide();

 private:
  friend class HasTooltipBehaviour;

  Ref<Component> shownFor;
};

/// Shows its text, as a sentence, while the pointer is over its element.
class HasTooltipBehaviour : public Component {
 public:
  /// None stands for the scene's floating box.
  Ref<TooltipDisplayBehaviour> tooltipDisplayBehaviour;
  /// Rich text, translated if the table has it. An empty one shows nothing.
  std::string Text;

  void OnDisable() override { OnPointerExit(); }
  void OnPointerEnter();
  void OnPointerExit();

  /// Trimmed, and with a full stop unless it ends in a mark already.
  static std::string Punctuate(std::string_view text);

 private:
  Ref<TooltipDisplayBehaviour> Display() const;
};

/// Shows another object while the pointer is over its element.
class HasArrowPointerBehaviour : public Component {
 public:
  Ref<GameObject> ArrowPointer;

  void OnPointerEnter() { ArrowPointer->SetActive(true); }
  void OnPointerExit() { ArrowPointer->SetActive(false); }
};

}  // namespace game
