#pragma once

namespace game {

/// A row of the controls screen.
class TriggerEditorBehaviour {
 public:
  /// The player is pressing the keys of a new binding, which nothing else may answer.
  static inline bool IsBeingEdited = false;
};

}  // namespace game
