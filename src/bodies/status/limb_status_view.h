#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Text;
}

namespace game {

class LimbBehaviour;

/// A panel that sums up the state of some limbs. It starts hidden, and hides again when it has no limbs or
/// one of them is gone.
class LimbStatusViewBehaviour : public Component {
 public:
  static inline Ref<LimbStatusViewBehaviour> Main;

  float UpdateInterval = 1;  // real seconds
  Ref<Text> LimbDamageSourceStats;
  Ref<Text> BloodInformation;
  /// Scaled in height from 0 to 1.
  Ref<GameObject> ConsciousnessBar;
  Ref<GameObject> ShockBar;
  Ref<GameObject> OxygenBar;
  Ref<GameObject> AdrenalineBar;
  std::vector<Ref<LimbBehaviour>> Limbs;

  void OnCreate() override { Main = this; }
  void OnFirstFrame() override { object->SetActive(false); }
  void OnFrame() override;
  void Refresh();

 private:
  void ShowLevels();

  float sinceRefresh = 0;
};

}  // namespace game
