/*
 * A selectable control that raises an event when it is clicked.
 */
#pragma once

#include "engine/scene/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> onClick;

  void PointerClick(const PointerEvent& event);
};

}  // namespace engine
