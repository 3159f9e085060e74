/*
 * Draws small scenes through one or more cameras and compares single pixels of the result,
 * covering coordinate conversion, layers, render textures, pictures, the after-render handler and
 * post-processing. Objects are set up first, then Draw renders a frame and fills the picture that
 * the checks read. Pixel rows count up from the bottom, and the expected positions follow from the
 * orthographic size, which is half the height of the view in world units.
 */
#include "engine/reflect/json.h"
#include "engine/render/post_processing.h"
#include "engine/render/render_test.h"
#include "support/allocations.h"

namespace engine {
namespace {

using Cameras = RenderTest;

TEST_F(Cameras, ConvertPointsAsTheyDrawThem) {
  camera->object->SetPosition({10, 20});
  camera->object->SetRotation(90);
  camera->orthographicSize = 10;
  // The view is 20 units high on 100 pixels, so 5 pixels a unit. The square lies 4 units above the
  // camera, which is turned by 90 degrees, so it shows 20 pixels to the right of the centre at 50.
  Square(colors::kRed, {10, 24});
  Draw();
  EXPECT_EQ(picture.At(70, 50), kRed);
  EXPECT_LT(Distance(camera->WorldToScreen({10, 24}), {70, 50}), 1e-3);
  EXPECT_LT(Distance(camera->ScreenToWorld({70, 50}), {10, 24}), 1e-3);
}

TEST_F(Cameras, DrawTheirLayersIntoTexturesThatShowInTheSameFrame) {
  const auto second = CreateObject("Second")->AddComponent<Camera>();
  // A float format keeps values above one, which the brightness check below depends on.
  second->targetTexture = MakeAsset<RenderTexture>(4, 4, TextureFormat::RGBAFloat);
  second->orthographicSize = 1;
  second->backgroundColor = colors::kClear;
  second->cullingMask = Layer::Lights;
  camera->cullingMask = ~second->cullingMask;
  Square({0, 4, 0, 0.5f}, {0.5f, 0.5f})->object->SetLayer(Layer::Lights);
  // The pivot is the upper right corner and a pixel is a unit wide, so the texture covers -4 to 0
  // on both axes. The square fills the texture's upper right quarter, which shows from -2 to 0.
  Show(MakeAsset<Sprite>(second->targetTexture, Vec2(1), 1.0f))->color = {0.25f, 0.25f, 0.25f};

  Draw();
  EXPECT_EQ(Camera::Main(), camera);
  // The square itself lies here, but the main camera leaves out its layer.
  EXPECT_EQ(At(0.5f, 0.5f), kBlack);
  // Green 4 at half alpha leaves 2 in the texture, and the tint of 0.25 brings it to 0.5, which is
  // 128.
  EXPECT_THAT(At(-0.6f, -0.6f), LooksLike(Color32{0, 128, 0, 255}));
  EXPECT_EQ(At(-3.5f, -0.5f), kBlack);
  EXPECT_EQ(second->targetTexture->ReadPixels().At(0, 0), kClear);
  EXPECT_EQ(render::DrawCalls(render::Pass::Offscreen), 1);
  EXPECT_EQ(render::DrawCalls(), 1 + render::DrawCalls(render::Pass::World));
}

TEST_F(Cameras, ThatShowAnothersViewDrawItWhereverTheyAre) {
  camera->object->SetPosition({10, 20});
  camera->orthographicSize = 2;
  ReadJson(Json::parse(R"({"allExcept": ["Lights"]})"), camera->cullingMask);
  EXPECT_FALSE(camera->cullingMask.Has(Layer::Lights));
  EXPECT_TRUE(camera->cullingMask.Has(Layer::Thumbnail));
  const auto overlay = CreateObject("Overlay")->AddComponent<Camera>();
  overlay->targetTexture = MakeAsset<RenderTexture>(10, 10, TextureFormat::RGBAFloat);
  overlay->cullingMask = Layer::Lights;
  // This size and the overlay's own position must have no effect once it shows another camera's
  // view.
  overlay->orthographicSize = 50;
  overlay->viewOf = camera;
  Square(colors::kRed, {10, 21.5f})->object->SetLayer(Layer::Lights);

  Draw();
  const Pixmap seen = overlay->targetTexture->ReadPixels();
  // The borrowed view spans 18 to 22 in height, 0.4 units a pixel. Row 9 covers 21.6 to 22, inside
  // the square that spans 21 to 22; row 5 starts at 20 and misses it.
  EXPECT_EQ(seen.At(5, 9), kRed) << "the top of the main camera's view";
  EXPECT_EQ(seen.At(5, 5), kBlack);
  EXPECT_EQ(overlay->CurrentView().bounds, camera->CurrentView().bounds);

  overlay->targetTexture = nullptr;
  overlay->viewOf = nullptr;
  camera->viewOf = overlay;
  EXPECT_EQ(Camera::Main(), overlay) << "a camera that shows another's view is never the window's";
}

TEST_F(Cameras, TakePicturesThatSurviveAsPng) {
  // A picture can be taken on request even while the camera is disabled.
  camera->enabled = false;
  camera->backgroundColor = colors::kClear;
  Square({1, 0, 0, 0.5f}, {-4.5f, 4.5f});
  const Pixmap taken = camera->TakePicture(10, 10);
  // The colour comes back at full strength beside its alpha, not multiplied by it.
  EXPECT_THAT(taken.At(0, 9), LooksLike(Color32{255, 0, 0, 128}));
  EXPECT_EQ(Pixmap::Decode(taken.EncodePng()).value().pixels, taken.pixels);
  // Without alpha, a clear pixel turns into opaque black.
  EXPECT_EQ(Pixmap::Decode(taken.EncodePng(false)).value().At(0, 0), kBlack);
  EXPECT_FALSE(Pixmap::Decode("not a picture"));
}

TEST_F(Cameras, HandTheirPicturesToOneAfterRenderHandlerWhileItsOwnerLives) {
  const auto second = CreateObject("Second")->AddComponent<Camera>();
  second->targetTexture = MakeAsset<RenderTexture>(4, 4, TextureFormat::RGBAFloat);
  second->backgroundColor = colors::kBlue;
  Square(colors::kRed)->object->SetLocalScale({4, 4});
  const Ref<Component> owner = CreateObject("Owner")->AddComponent<SpriteRenderer>();
  const auto copy = MakeAsset<RenderTexture>(10, 10);
  std::vector<const Camera*> seen;
  Camera::SetAfterRender(owner, [](const Camera&) { ADD_FAILURE() << "was not replaced"; });
  Camera::SetAfterRender(owner, [&](const Camera& drawn) {
    seen.push_back(&drawn);
    if (&drawn == camera.Get()) drawn.CopyPicture(*copy);
  });

  // Frames that are not drawn must not call the handler.
  Frames();
  EXPECT_TRUE(seen.empty());
  Draw();
  // The camera with a texture comes first, so that its result is ready for the window's camera.
  EXPECT_EQ(seen, (std::vector<const Camera*>{second.Get(), camera.Get()}));
  EXPECT_EQ(copy->ReadPixels().At(5, 5), kRed);
  EXPECT_EQ(copy->ReadPixels().At(0, 0), kBlack);
  second->CopyPicture(*copy);  // from a texture of another format
  EXPECT_EQ(copy->ReadPixels().At(0, 0), kBlue);

  Destroy(owner->object);
  Draw();
  // The count stays at two, since the handler went with its owner.
  EXPECT_EQ(seen.size(), 2);
}

// Adds post-processing to the fixture's camera, which the base class has to create before the
// member below is initialised.
class PostProcessed : public RenderTest {
 protected:
  Ref<ScreenEffect> AddEffect(Asset<Material> material) {
    const auto effect = CreateObject("Effect")->AddComponent<ScreenEffect>();
    effect->material = material;
    return effect;
  }

  Ref<PostProcessing> post = camera->object->AddComponent<PostProcessing>();
};

TEST_F(PostProcessed, OrdinaryColoursStayAsPaintedAndOnlyBrightOnesGlow) {
  constexpr Color32 kPaint{217, 158, 12, 255};
  const auto square = Square(kPaint.ToColor());
  for (const bool other : {false, true}) {
    post->tonemapper = other ? Tonemapper::Aces : Tonemapper::Neutral;
    post->fastBloom = post->antiAliasing = other;
    post->renderScale = other ? 0.6f : 1;
    square->color = kPaint.ToColor();
    EXPECT_THAT(DrawCentre(), LooksLike(kPaint));
    // The square ends at 0.5, so this point would light up if ordinary paint glowed.
    EXPECT_EQ(At(0.8f, 0), kBlack);

    square->color = {8, 0, 0};
    // Red far above one must spill into the other channels and bleed past the edge of the square.
    EXPECT_GT(DrawCentre().g, 40);
    EXPECT_GT(At(1, 0).r, 40);
  }
  post->bloom = false;
  post->exposure = 2.2f;
  square->color = {0.2f, 0.2f, 0.2f};
  // Here an exposure of 2.2 doubles the painted value, from 0.2 to 0.4, which is 102. A plain
  // factor of 2.2 would give 112.
  EXPECT_THAT(DrawCentre(), LooksLike(Color32{102, 102, 102, 255}));
}

TEST_F(PostProcessed, EffectsShareAPassInOrderByWeight) {
  post->bloom = false;
  const auto mixer = MakeMaterial("property vec3 _To;\nvec3 Effect(vec3 color, vec2 uv) { return _To; }");
  const auto blue = AddEffect(mixer);
  AddEffect(mixer);
  blue->values.SetColor(Symbol("_To"), colors::kBlue);
  blue->weight = 0.25f;
  blue->order = 1;
  mixer->values.SetColor(Symbol("_To"), colors::kRed);
  const auto broken = AddEffect(MakeMaterial("nonsense"));
  // At zero weight the effect is left out, so its faulty code does no harm until the weight is
  // raised below.
  broken->weight = 0;

  // Red is applied first, then a quarter of blue: 0.75 of 255 is 191 and 0.25 is 64. In the
  // opposite order the result would be plain red.
  EXPECT_THAT(DrawCentre(), LooksLike(Color32{191, 0, 64, 255}));
  EXPECT_EQ(render::DrawCalls(render::Pass::Post), 1);
  EXPECT_EQ(render::DrawCalls(), 1);
  EXPECT_EQ(AllocationsIn([&] { Frames(3, true); }), 0);

  broken->weight = 1;
  // When the shared pass does not compile, none of its effects show and the background is left as
  // it was.
  EXPECT_EQ(DrawCentre(), kBlack);
  ExpectLoggedError("do not compile");
}

}  // namespace
}  // namespace engine
