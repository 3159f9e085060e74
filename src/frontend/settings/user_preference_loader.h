#pragma once

#include "core/prelude.h"

namespace game {

/// Saves the preferences when its scene ends, so that changes nobody saved are kept. Every scene has one.
class UserPreferenceLoader : public Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game
