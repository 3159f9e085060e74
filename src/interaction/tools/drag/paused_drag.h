#pragma once

#include <optional>

#include "core/prelude.h"

namespace game {

/// Moves and turns the whole selection directly, as the drag tool does while the game is paused.
class PausedDrag {
 public:
  /// Starts afresh from where the pointer is. `held` is the pressed body: the one that is put on the grid.
  void Begin(const GameObject& held);
  /// One frame of the drag. `rotationSpeed` multiplies the turning.
  void Update(const GameObject& held, float rotationSpeed);

 private:
  Vec2 Translation(const GameObject& held) const;
  float TurnRate(const GameObject& held, float rotationSpeed);
  float Turn(const GameObject& held, float step);

  Vec2 lastPointer;
  std::optional<Vec2> secondTouchPosition;
  float currentRotation = 0;  // degrees, before snapping
  float holdTimer = 0;        // real seconds
  bool wasSnapping = false;
};

}  // namespace game
