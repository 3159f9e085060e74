#pragma once

#include "core/prelude.h"
#include "engine/math/bounds.h"

namespace engine {
class AudioSource;
}

namespace game {

/// The sound of a stretch of water: loudest near it with the view high above its bed, silent from
/// `SoftRange` away.
class WaterSoundBehaviour : public Component {
 public:
  Ref<engine::AudioSource> AudioSource;
  /// In its object's space.
  Bounds AudioRect;
  float SoftRange = 20;  // world units

  void OnFrame() override;
  /// 0..1, for a view centred on that point of the world.
  float VolumeAt(Vec2 view) const;
};

}  // namespace game
