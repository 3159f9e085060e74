/*
 * Draws small scenes into a window of 100 by 100 pixels and reads single pixels back by world
 * position. A test places sprites with Show or Square, calls Draw to run a frame and keep its
 * picture, and then asks At for colours. At reads the picture of the last Draw, so a change to the
 * scene shows after another Draw.
 */
#pragma once

#include <gmock/gmock.h>

#include <initializer_list>
#include <ostream>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"

namespace engine {

inline constexpr Color32 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255},
    kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{};

inline void PrintTo(Color32 c, std::ostream* out) {
  *out << +c.r << ' ' << +c.g << ' ' << +c.b << ' ' << +c.a;
}

// Allows a difference of two steps in each channel, for blended or smoothed colours: 126 passes
// for 128, 125 does not.
MATCHER_P(LooksLike, expected, "") {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 2; };
  return close(arg.r, expected.r) && close(arg.g, expected.g) && close(arg.b, expected.b) &&
         close(arg.a, expected.a);
}

/// A camera on a small window: ten pixels to the unit, the origin in the middle, black behind.
class RenderTest : public EngineTest {
 protected:
  static constexpr int kSide = 100;

  RenderTest() : EngineTest({.width = kSide, .height = kSide}) {}

  /// One texel to the unit; rows from the bottom.
  static Asset<Sprite> MakeSprite(int width, std::initializer_list<Color32> pixels) {
    // The height follows from the number of pixels, so the list must hold whole rows: four colours
    // at width 2 make a picture of 2 by 2.
    Pixmap image(width, static_cast<int>(pixels.size()) / width);
    image.pixels = pixels;
    const auto texture = MakeAsset<Texture>(image);
    texture->filter = FilterMode::Point;
    return MakeAsset<Sprite>(texture, Vec2(0.5f), 1.0f);
  }

  static Asset<Material> MakeMaterial(std::string_view code) {
    auto material = MakeAsset<Material>();
    material->shader = MakeAsset<Shader>(code);
    return material;
  }

  static Ref<SpriteRenderer> Show(Asset<Sprite> sprite, Vec2 position = {},
                                  Ref<GameObject> parent = nullptr) {
    const auto renderer = CreateObject("Sprite", parent)->AddComponent<SpriteRenderer>();
    renderer->object->SetPosition(position);
    renderer->sprite = sprite;
    return renderer;
  }

  /// One unit square.
  Ref<SpriteRenderer> Square(Color color, Vec2 position = {}, Ref<GameObject> parent = nullptr) {
    const auto renderer = Show(white, position, parent);
    renderer->color = color;
    return renderer;
  }

  void Draw() {
    Frames(1, true);
    picture = render::Screenshot();
  }

  Color32 At(float x, float y) const {
    // The camera converts with its present settings, so moving or zooming it between Draw and At
    // would look up a different pixel than the one drawn for that point.
    const Vec2 pixel = camera->WorldToScreen({x, y});
    return picture.At(ToInt(pixel.x), ToInt(pixel.y));
  }

  Color32 DrawCentre() {
    Draw();
    return At(0, 0);
  }

  Ref<Camera> camera = CreateObject("Camera")->AddComponent<Camera>();
  Asset<Sprite> white = MakeSprite(1, {kWhite});
  Pixmap picture;
};

}  // namespace engine
