#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Selectable;
class Text;
struct PointerEvent;
}  // namespace engine

namespace game {

/// Makes the `<link=name>` parts of the text on its object clickable.
class TextHyperlink : public Component {
 public:
  struct LinkTarget {
    std::string Name;
    /// An address to open, after `Event` has been raised. May be empty.
    std::string Target;
    engine::Event<> Event;
  };

  std::vector<LinkTarget> Targets;

  void Click(const PointerEvent& event);
};

/// Writes the keys that the player has bound into a text.
class TextControlReplacer : public Component {
 public:
  struct ControlSubstituteInstruction {
    std::string ToReplace;
    std::string ControlCodeName;
  };

  Ref<engine::Text> Text;
  std::vector<ControlSubstituteInstruction> ToReplace;

  void OnFirstFrame() override;

 private:
  void Replace();
};

/// Dims a text while a control cannot be used.
class TextMeshInteractableSync : public Component {
 public:
  Ref<Text> TextMesh;
  Ref<Selectable> Other;
  Color NormalColour = colors::kWhite;
  Color DisabledColour = colors::kWhite;

  void OnFrame() override;
};

}  // namespace game
