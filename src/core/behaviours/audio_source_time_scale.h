#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioSource;
}

namespace game {

/// Makes the audio sources on and below its object follow the time scale. It takes those that are there on
/// its first frame, and any that it is given.
class AudioSourceTimeScaleBehaviour : public Component {
 public:
  /// The mixer group for sources that have none: ambience instead of effects.
  bool IsAmbience = false;

  void OnFirstFrame() override;
  void OnDestroy() override;

  /// For a source that is made after that frame, or leaves the object before it. A second call does nothing.
  void Adopt(Ref<AudioSource> source);

 private:
  std::vector<Ref<AudioSource>> sources;
};

}  // namespace game
