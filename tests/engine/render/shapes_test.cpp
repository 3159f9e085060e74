/*
 * Draws lines, trails, meshes and sketches and checks them by single pixels or by their bounds.
 * Each test creates one shape through Make, sets its fields and runs frames, with Draw where it
 * needs a picture.
 */
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/shapes/mesh_renderer.h"
#include "engine/render/shapes/sketch_renderer.h"
#include "engine/render/shapes/trail_renderer.h"
#include "engine/scene/scene.h"
#include "render_test.h"

namespace engine {
namespace {

class ShapesTest : public RenderTest {
 protected:
  template <class T>
  static Ref<T> Make() {
    return CreateObject("Shape")->AddComponent<T>();
  }
};

TEST_F(ShapesTest, ALineHasMitresAndCapsAndSkipsPointsWithoutDirection) {
  const auto line = Make<LineRenderer>();
  line->positions = {{-3, 0}, {-3, 0}, {2, 0}, {kInfinity, 0}, {2, 3}};
  line->width = 2;
  line->roundCaps = true;
  Draw();
  // Half the width is 1, so the outer corner of the bend lies at (3, -1), and this point is
  // covered by a mitre.
  EXPECT_THAT(At(2.8f, -0.8f), LooksLike(kWhite));
  EXPECT_THAT(At(-3.7f, 0), LooksLike(kWhite));
  EXPECT_THAT(At(2, 3.7f), LooksLike(kWhite));
  // The cap is a circle of radius 1 around (-3, 0). This point is about 1.27 from its middle,
  // where a square cap would still cover it.
  EXPECT_THAT(At(-3.9f, 0.9f), LooksLike(kBlack));
  EXPECT_THAT(At(0, 1.2f), LooksLike(kBlack));
}

TEST_F(ShapesTest, ALocalLineTilesItsTextureAndFollowsItsWidthCurve) {
  const auto line = Make<LineRenderer>();
  line->material = MakeAsset<Material>();
  line->material->texture = MakeSprite(2, {kRed, kBlue})->texture;
  line->material->texture->wrap = WrapMode::Repeat;
  line->textureMode = LineRenderer::TextureMode::Tile;
  line->worldSpace = false;
  line->positions = {{0, 0}, {4, 0}};
  line->width = 1;
  line->widthCurve.keys = {{0, 1}, {0.5f, 4}, {1, 1}};
  line->object->SetPosition({-4, 0});
  line->object->SetLocalScale({2, 2});
  Draw();
  EXPECT_THAT(At(-3.5f, 0), LooksLike(kRed));
  EXPECT_THAT(At(3.5f, 0), LooksLike(kBlue));
  // World 0.5 is 2.25 along the local line. Stretched once over all 4 units, the texture would be
  // blue here; tiled, it has begun again at red.
  EXPECT_THAT(At(0.5f, 1.5f), LooksLike(kRed));
  EXPECT_THAT(At(3.5f, 1.5f), LooksLike(kBlack));
}

TEST_F(ShapesTest, ATrailCoversItsLifetimeAndDestroysItsObjectOnceFaded) {
  const auto trail = Make<TrailRenderer>();
  // Without a width, the bounds are those of the path itself: x is 6 at frame 60 and was 3 thirty
  // frames earlier.
  trail->width = 0;
  trail->minDistance = 1;
  for (int frame = 1; frame <= 60; ++frame) {
    trail->object->SetPosition({0.1f * static_cast<float>(frame), 0});
    Frames();
  }
  EXPECT_NEAR(trail->WorldBounds().min.x, 3, 0.01f);
  EXPECT_NEAR(trail->WorldBounds().max.x, 6, 0.01f);

  trail->destroyWhenFaded = true;
  RunFor(0.4f);
  EXPECT_TRUE(trail);
  RunFor(0.2f);
  EXPECT_FALSE(trail);
}

TEST_F(ShapesTest, AMeshIsDrawnUnlessAnIndexIsOutOfRange) {
  const auto mesh = Make<MeshRenderer>()->mesh = MakeAsset<Mesh>();
  mesh->vertices = {{-2, -2}, {2, -2}, {0, 2}};
  mesh->colors.assign(3, colors::kGreen);
  mesh->triangles = {0, 1, 2};
  EXPECT_THAT(DrawCentre(), LooksLike(kGreen));
  // With three vertices, 2 is the last valid index.
  mesh->triangles = {0, 1, 3};
  EXPECT_THAT(DrawCentre(), LooksLike(kBlack));
}

Routine SketchOnce(Ref<SketchRenderer> sketch) {
  co_await NextFrame();
  sketch->Dot({}, 20, colors::kRed);
  sketch->Circle({}, 3, 6, colors::kBlue);
}

TEST_F(ShapesTest, ASketchLastsOneFrame) {
  const auto sketch = Make<SketchRenderer>();
  sketch->widthsInPixels = true;
  sketch->StartRoutine(SketchOnce(sketch));
  Draw();
  EXPECT_THAT(At(0.5f, -0.5f), LooksLike(kRed));
  // Ten pixels make a unit, so a ring of radius 3 that is 6 pixels wide covers about 2.7 to 3.3.
  EXPECT_THAT(At(3, 0.1f), LooksLike(kBlue));
  EXPECT_THAT(At(2, 0), LooksLike(kBlack));
  EXPECT_THAT(DrawCentre(), LooksLike(kBlack));
}

}  // namespace
}  // namespace engine
