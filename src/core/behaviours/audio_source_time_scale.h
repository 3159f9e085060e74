#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioSource;
}

namespace game {

/// Makes the audio sources on and below its object follow the time scale. It takes those that are there on
/// its first frame.
class AudioSourceTimeScaleBehaviour : public Component {
 public:
  /// The mixer group for sources that have none: ambience instead of effects.
  bool IsAmbience = false;

  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  std::vector<Ref<AudioSource>> sources;
};

}  // namespace game
