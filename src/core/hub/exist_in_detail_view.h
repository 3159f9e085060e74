#pragma once

#include "core/prelude.h"

namespace game {

/// Keeps its object active only while the detail view is on.
class ExistInDetailView : public Component {
 public:
  void OnFirstFrame() override;
};

}  // namespace game
