#pragma once

#include "engine/scene/event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A switch that each click flips.
class Toggle : public Selectable {
 public:
  /// Active exactly while it is on.
  Ref<GameObject> mark;
  /// Raised by every change, also one made by code.
  Event<bool> onValueChanged;

  bool IsOn() const { return on; }
  void SetIsOn(bool value);

  void OnEnable() override;
  void PointerClick(const PointerEvent& event);

 private:
  void Show();

  bool on = false;
};

}  // namespace engine
