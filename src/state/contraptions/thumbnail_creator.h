#pragma once

#include <span>
#include <vector>

#include "engine/render/pixmap.h"
#include "state/object_state.h"

namespace engine {
class Camera;
}

namespace game {

/// Pictures snapshots, by rebuilding them for a moment in a studio far from the map.
class ThumbnailCreator : public Component {
 public:
  static inline Ref<ThumbnailCreator> Main;

  /// World units around the positions of the roots.
  float ThumbnailPadding = 1;
  /// Its object is inactive between pictures, and its layer is the one that it sees.
  Ref<engine::Camera> Camera;
  Ref<GameObject> Center;
  Ref<GameObject> Background;

  void OnCreate() override { Main = this; }

  /// Leaves nothing behind, whether it succeeds or throws. Throws if there is nothing to picture.
  Pixmap CreateThumbnail(std::span<const ObjectState> states, int resolution);
  /// While copies are being made for a picture, makes `root` one of them. Answers false at other times.
  static bool Adopt(Ref<GameObject> root);

 private:
  void PrepareCopies(std::span<const ObjectState> states);
  Pixmap TakePicture(int resolution);
  void ClearStudio();

  std::vector<Ref<GameObject>> gameObjects;
  bool isWorking = false;
};

}  // namespace game
