#pragma once

// Components that apply one preference to their own object.

#include "core/prelude.h"

namespace game {

/// For decoration: the object is active only with fancy effects, and then by chance.
class ActivateIfFancyEffects : public Component {
 public:
  float Chance = 1;

  void OnCreate() override;
};

/// The object is active only if the tutorial is due, which it then no longer is.
class ActivateIfTutorial : public Component {
 public:
  void OnCreate() override;
};

/// Hides its sprite for players who want a simplified background.
class PanelsBehaviour : public Component {
 public:
  void OnFirstFrame() override { Refresh(); }
  void Refresh();
};

}  // namespace game
