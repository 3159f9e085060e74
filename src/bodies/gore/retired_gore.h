#pragma once

// Components that older templates may still carry.

#include "core/prelude.h"

namespace game {

/// Keeps its object switched off.
class ActivateIfExpandedGore : public Component {
 public:
  void OnCreate() override { object->SetActive(false); }
};

class GutBehaviour : public Component {};

}  // namespace game
