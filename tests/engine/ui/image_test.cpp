/*
 * Draws images on a canvas of 400 by 200 pixels and compares single pixels of the result. Each
 * test places its images by pixel through Add, over a black backdrop, and takes a shot. Expected
 * colours are exact, so the points lie just on either side of an edge.
 */
#include "engine/ui/image.h"

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/pixmap.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "support/engine_test.h"

namespace engine {
namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

/// Two pixels to the unit, on black.
class ImageTest : public EngineTest {
 protected:
  // The canvas member is made before this body runs. The backdrop is the first image added, so it
  // lies behind all later ones.
  ImageTest() : EngineTest({.width = 400, .height = 200}) {
    canvas->referenceSize = {200, 100};
    Add({{0, 0}, {400, 200}})->color = colors::kBlack;
  }

  Ref<Image> Add(const Bounds& pixels) {
    const Ref<Image> image = CreateObject("Image", canvas->object)->AddComponent<Image>();
    // Anchors are fractions of the canvas, so pixel 120 of 400 across becomes 0.3.
    image->Rect().SetAnchor(Anchor::Between(pixels.min / Vec2(400, 200), pixels.max / Vec2(400, 200)));
    return image;
  }

  /// Three by three: green in a red frame.
  static Asset<Sprite> Frame() {
    Pixmap pixels(3, 3, kRed);
    pixels.At(1, 1) = kGreen;
    const auto texture = MakeAsset<Texture>(pixels);
    // Without smoothing, the frame keeps pure red and green when enlarged.
    texture->filter = FilterMode::Point;
    return MakeAsset<Sprite>(texture);
  }

  Ref<Canvas> canvas = CreateObject("Canvas")->AddComponent<Canvas>();
};

TEST_F(ImageTest, SlicesFitsFillsAndShades) {
  const Ref<Image> sliced = Add({{0, 0}, {120, 60}});
  sliced->sprite = Frame();
  sliced->sprite->border = Vec4(1);
  // A border of 1 pixel, times 2, at two screen pixels to the unit, is 4 pixels wide: 3 is still
  // red, 4 is green, and red begins again at 120 - 4 = 116.
  sliced->sliceScale = 2;
  const Ref<Image> fitted = Add({{200, 0}, {320, 60}});
  fitted->texture = Frame()->texture;
  // A square picture in a box of 120 by 60 becomes 60 wide and centred, so it begins at 200 + 30 =
  // 230.
  fitted->preserveAspect = true;
  const Ref<Image> filled = Add({{0, 100}, {120, 160}});
  filled->sprite = Frame();
  // Filling cuts the picture rather than squeezing it: its thirds stay 40 pixels wide, red up to
  // 40 and green from there, and it ends at 60.
  filled->fill = 0.5f;
  const Ref<Image> shaded = Add({{200, 100}, {320, 160}});
  shaded->material = MakeAsset<Material>();
  shaded->material->shader =
      MakeAsset<Shader>("property float _Hue;\nvec4 Shade() { return vec4(0, 0, _Hue, 1); }");
  shaded->material->values.SetFloat(Symbol("_Hue"), 1);

  const Pixmap shot = Shot();
  const std::pair<Vec2i, Color32> expected[] = {
      {{3, 30}, kRed},     {{4, 30}, kGreen},   {{116, 30}, kRed},    // sliced
      {{229, 30}, kBlack}, {{230, 30}, kRed},   {{260, 30}, kGreen},  // fitted
      {{39, 130}, kRed},   {{59, 130}, kGreen}, {{60, 130}, kBlack},  // filled
      {{260, 130}, kBlue},
  };
  for (const auto& [at, color] : expected) EXPECT_EQ(shot.At(at.x, at.y), color) << at.x << ", " << at.y;
}

TEST_F(ImageTest, RegroupingNeverChangesWhatIsInFront) {
  const Asset<Sprite> frame = Frame();
  Add({{0, 0}, {60, 60}})->sprite = frame;
  Add({{20, 20}, {200, 200}})->color = colors::kBlue;
  // Shares its sprite with the first image, which invites drawing the two together, but the blue
  // one between them must cover the first and lie under this one.
  Add({{100, 100}, {160, 160}})->sprite = frame;
  const Ref<Canvas> behind = Add({{100, 100}, {160, 160}})->object->AddComponent<Canvas>();
  // A lower order puts this canvas behind, although it hangs on the last image added; otherwise it
  // would hide the green at (130, 130).
  behind->order = -1;

  const Pixmap shot = Shot();
  EXPECT_EQ(shot.At(30, 30), kBlue);
  EXPECT_EQ(shot.At(130, 130), kGreen);
}

TEST_F(ImageTest, PlainAndRoundedBoxesShareTheDrawCallOfAPictureAndStayPlain) {
  const Asset<Sprite> frame = Frame();
  Add({{0, 0}, {60, 60}})->sprite = frame;
  const Ref<Image> rounded = Add({{100, 0}, {160, 60}});
  rounded->color = colors::kBlue;
  rounded->radius = 10;
  rounded->border = 2;
  rounded->borderColor = colors::kGreen;
  Add({{200, 0}, {260, 60}})->sprite = frame;

  // The backdrop, both pictures and the rounded box fit in one batch.
  EXPECT_EQ(ui::Paint().Batches().size(), 1u);
  const Pixmap shot = Shot();
  EXPECT_EQ(shot.At(130, 30), kBlue);
  EXPECT_EQ(shot.At(101, 30), kGreen);
  // The radius of 10 units is 20 pixels, so the corner's arc is centred on (120, 20). This point
  // is about 26 pixels from there, outside the box.
  EXPECT_EQ(shot.At(101, 1), kBlack) << "the corner is round";
  EXPECT_EQ(shot.At(230, 30), kGreen);
}

}  // namespace
}  // namespace engine
