#pragma once

// Small components that keep something in step with a camera.

#include "core/prelude.h"

namespace engine {
class Camera;
}

namespace game {

/// Makes a second camera show what the first does.
class CameraSyncBehaviour : public Component {
 public:
  Ref<Camera> Master;
  Ref<Camera> Slave;
  /// The zoom sets how far the slave is from the world, which its listener hears, and not its size.
  bool OrthographicSizeIsZPosition = false;

  void OnBeforeDraw() override;
};

/// On a camera: moves and scales a layer below it as if it were `Depth` behind the world.
class ParallaxBehaviour : public Component {
 public:
  float Depth = 0;
  Vec2 Offset;
  Vec2 Scale{1, 1};
  Ref<GameObject> Container;

  void OnCreate() override;
  void OnBeforeDraw() override;

 private:
  Ref<Camera> camera;
};

/// Makes its sprite cover the view exactly.
class FitCameraBackgroundBehaviour : public Component {
 public:
  Ref<engine::Camera> Camera;

  void OnCreate() override;
  void OnBeforeDraw() override;

 private:
  Vec2 spriteSize;
};

/// Keeps its object the same size on the screen.
class IgnoreCameraZoom : public Component {
 public:
  /// The main camera when left empty.
  Ref<Camera> CameraToConsider;
  float SizeMultiplier = 1;

  void OnFirstFrame() override;
  void OnBeforeDraw() override;
};

}  // namespace game
