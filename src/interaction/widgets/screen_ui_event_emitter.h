#pragma once

#include <functional>
#include <string>

#include "core/prelude.h"

namespace engine {
class Collider;
}

namespace game {

/// A control that lives in the world, and is hit by its colliders. One at a time has the pointer.
class ScreenUIEventEmitter : public Component {
 public:
  std::string MouseDownControlCode = "drag";
  bool IncludeChildren = false;
  Event<> OnMouseEnter;
  Event<> OnMouseExit;
  Event<> OnMouseDown;
  bool IsMouseInside = false;
  bool IsBeingDragged = false;

  static bool IsMouseOverAny();
  static bool IsAny(const std::function<bool(const ScreenUIEventEmitter&)>& test);

  void OnCreate() override;
  void OnAfterFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool ContainsPointer() const;

  Found<Collider> colliders;
};

}  // namespace game
