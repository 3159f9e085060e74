#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

/// Sizes an image to cover a rectangle, or to fit inside it, keeping its sprite's shape. It sits on that
/// rectangle's object.
class UiCoverImage : public Component {
 public:
  enum class ImageMode { Cover, Contain };

  Ref<engine::Image> Image;
  Ref<engine::RectTransform> RectTransform;
  ImageMode Mode = ImageMode::Cover;

  void OnFirstFrame() override { Fit(); }
  void Fit();
};

}  // namespace game
