#pragma once

#include "core/prelude.h"

namespace engine {
class AudioListener;
class AudioReverbFilter;
class Camera;
}  // namespace engine

namespace game {

/// On the camera: the further the view is zoomed out, the quieter and the more echoing the world.
class CameraListenerBehaviour : public Component {
 public:
  static inline Ref<CameraListenerBehaviour> main;
  /// 0 at `orthosizeMin` and closer, 1 at `orthosizeMax` and beyond.
  static inline float NormalisedDistance = 0;

  float orthosizeMin = 0;
  float orthosizeMax = 1;
  /// Both over `NormalisedDistance`.
  Curve masterVolumeCurve;
  Curve dryVolumeCurve;

  void OnCreate() override;
  void OnFrame() override;

  void Mute() { muted = true; }
  void Unmute() { muted = false; }

 private:
  Ref<Camera> camera;
  Ref<AudioListener> listener;
  Ref<AudioReverbFilter> reverbFilter;
  bool muted = false;
};

}  // namespace game
