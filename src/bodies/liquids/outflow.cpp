/*
 * Shows liquid leaving an opening by driving a spray, a cloud and a sound according to whether the
 * opening is under water.
 */
#include "bodies/liquids/outflow.h"

#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles/particle_system.h"
#include "world/environment/water.h"

namespace game {
namespace {

constexpr float kCloudRate = 1;  // per second
constexpr float kCloudRatePerDistance = 3;

}  // namespace

bool Outflow::Show(Color colour, bool flowing) const {
  const bool underWater = cloud && WaterBehaviour::IsPointUnderWater(cloud->object->Position());
  if (underWater) {
    cloud->color = colour;
    cloud->SetRate(flowing ? kCloudRate : 0);
    cloud->SetRatePerDistance(flowing ? kCloudRatePerDistance : 0);
  } else if (spray) {
    spray->color = colour;
    spray->SetRate(flowing ? sprayRate : 0);
  }
  // The system that suits the place is kept playing at a rate of zero when nothing flows; the
  // sound, in contrast, stops with the flow.
  if (spray) SetPlaying(*spray, !underWater);
  if (cloud) SetPlaying(*cloud, underWater);
  if (sound) SetPlaying(*sound, flowing && !underWater);
  return !underWater;
}

}  // namespace game
