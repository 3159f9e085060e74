#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class InputField;
}

namespace game {

/// Saves objects as a contraption, and tells the player how it went.
class ContraptionSavePoint : public Component {
 public:
  static inline Ref<ContraptionSavePoint> Main;

  std::vector<Ref<GameObject>> ObjectsToSave;
  /// A blank one is replaced by one with a random number.
  std::string NameToSave;
  Vec2 NewOrigin;
  /// Of the dialog that asks for the name, while there is one.
  Ref<InputField> NameField;

  void OnCreate() override { Main = this; }

  void Serialise();
  /// The same, with the name safe from edits meanwhile.
  void DoSave();
  void SetName(const std::string& name);
  /// Gives the name field the keyboard, once this frame is over.
  void Focus() { StartRoutine(FocusLater()); }

 private:
  void WriteFiles() const;
  Routine FocusLater();

  bool lockName = false;
};

}  // namespace game
