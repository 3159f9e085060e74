/*
 * Checks how materials turn shader code and property values into pixels: which source of a value
 * wins, how blending computes, how mistakes are reported and how lists of screen quads are
 * clipped. Tests put a material on a square, draw it and read back a pixel. Values set on a
 * renderer win over those of its material, which win over the globals or the default written in
 * the code. Draw calls and heap allocations are counted too, since batching has to survive
 * different values.
 */
#include "engine/render/draw_list.h"
#include "engine/render/post_processing.h"
#include "engine/render/render_test.h"
#include "support/allocations.h"

namespace engine {
namespace {

using Materials = RenderTest;

TEST_F(Materials, GiveEachRendererItsValuesInOneDrawCall) {
  // Enough properties that the last ones are read for each pixel.
  std::string code;
  for (int i = 0; i < 7; ++i) code += "property vec4 _Unused" + std::to_string(i) + ";\n";
  const auto material = MakeMaterial(code + R"(
    property float _Red = 1.0;  // a comment
    property vec4 _Points[];
    property vec2 _Other = vec2(0.0, 0.2);
    vec4 Shade() {
      float green = 0.0;
      for (int i = 0; i < _PointsLength; ++i) green += step(distance(LocalPosition(), _Points(i).xy), 0.2);
      return vec4(_Red, green, _Other.y, 1.0);
    })");
  const Symbol red("_Red"), points("_Points");
  // A copy shares the shader but has its own values, so both materials can still go into one draw
  // call.
  const auto dimmer = MakeAsset<Material>(*material);
  dimmer->values.SetFloat(red, 0.4f);

  Square({}, {-2, 0})->material = material;
  Square({}, {0, 0})->material = dimmer;
  const auto wounded = Square({}, {2, 0});
  wounded->material = dimmer;
  wounded->flipX = true;
  wounded->values.SetFloat(red, 0);
  // The filler points at 9 lie far outside the square, so just the last one can colour it, which
  // shows that the array is read to its end.
  std::vector<Vec4> wounds(700, Vec4(9));  // more than a row of the record texture
  wounds.back() = {0.3f, 0, 0, 0};
  wounded->values.SetArray(points, wounds);

  Draw();
  // The default red of 1 gives 255, the dimmer's 0.4 gives 102, and 0.2 in blue gives 51. The
  // first two squares set no points, so their loop runs zero times.
  EXPECT_EQ(At(-2, 0), (Color32{255, 0, 51, 255}));
  EXPECT_EQ(At(0, 0), (Color32{102, 0, 51, 255}));
  EXPECT_EQ(At(1.7f, 0), (Color32{0, 0, 51, 255}));
  // The point at local 0.3 shows to the right of the centre at 2 although the sprite is flipped:
  // flipping does not mirror the local position.
  EXPECT_EQ(At(2.3f, 0), (Color32{0, 255, 51, 255}));
  EXPECT_EQ(render::DrawCalls(), 1);
  EXPECT_EQ(AllocationsIn([&] { Frames(3, true); }), 0);
}

TEST_F(Materials, TakeUniformsAndTexturesFromTheGlobalsUnlessSet) {
  const auto material = MakeMaterial(R"(
    uniform float _Blue;
    uniform sampler2D _Data;
    vec4 Shade() { return vec4(Nearest(_Data, QuadPosition()).rg, _Blue, 1.0); })");
  Square({})->material = material;
  // With nothing set, the texture reads as white and the number as zero.
  EXPECT_EQ(DrawCentre(), (Color32{255, 255, 0, 255}));

  const auto data = MakeAsset<Texture>(1, 3, TextureFormat::RG8);
  Shader::Globals().SetTexture(Symbol("_Data"), data);
  Shader::Globals().SetFloat(Symbol("_Blue"), 1);
  // The new texture has not been written to and reads as zeros, so just the global blue is left.
  EXPECT_EQ(DrawCentre(), kBlue);

  const uint8_t texel[] = {10, 20};
  // The texture has rows 0 to 2, and the centre of the quad falls into row 1. Row 3 below is past
  // the end and must be refused.
  data->Write(0, 1, 1, 1, std::as_bytes(std::span(texel)));
  material->values.SetFloat(Symbol("_Blue"), 0);
  EXPECT_EQ(DrawCentre(), (Color32{10, 20, 0, 255}));
  EXPECT_THROW(data->Write(0, 3, 1, 1, std::as_bytes(std::span(texel))), std::invalid_argument);
}

TEST_F(Materials, Blend) {
  camera->backgroundColor = {0.4f, 0.4f, 0.4f};
  const auto renderer = Square({0.8f, 0, 0, 0.5f});
  renderer->material = MakeAsset<Material>();
  // The background is 0.4 and the source 0.8 at half alpha. In red, Alpha gives 0.4 + 0.2,
  // Additive 0.4 + 0.4, Multiply 0.4 times 0.9, and Premultiplied 0.8 + 0.2.
  for (const auto& [blend, expected] : {std::pair{BlendMode::Alpha, Color{0.6f, 0.2f, 0.2f}},
                                        {BlendMode::Additive, {0.8f, 0.4f, 0.4f}},
                                        {BlendMode::Multiply, {0.36f, 0.2f, 0.2f}},
                                        {BlendMode::Premultiplied, {1, 0.2f, 0.2f}}}) {
    renderer->material->blend = blend;
    EXPECT_THAT(DrawCentre(), LooksLike(Color32::From(expected))) << static_cast<int>(blend);
  }
}

TEST_F(Materials, ComeFromContent) {
  Square({})->material = Load<Material>("Test/Render/Layers");
  Draw();
  EXPECT_EQ(At(0, 0.3f), kRed);
  EXPECT_EQ(At(0, -0.3f), kBlue);
  // A faulty material fails while loading, not at its first draw.
  EXPECT_THROW(Load<Material>("Test/Render/Wrong"), ContentError);
}

TEST_F(Materials, OfTheGameAllCompile) {
  camera->object->AddComponent<PostProcessing>();
  const auto effect = CreateObject("Effect")->AddComponent<ScreenEffect>();
  for (const Asset<Material>& material : LoadAll<Material>("Materials")) {
    // Code with a Shade function goes on a sprite, the rest is run as a screen effect. There is a
    // single effect, so each of its materials needs a draw before the next takes its place, while
    // the sprites can wait for the last draw.
    if (material->EffectiveShader().Source().code.find("Shade(") != std::string::npos) {
      Square({})->material = material;
    } else {
      effect->material = material;
      Draw();
    }
  }
  Draw();
}

TEST_F(Materials, ReportMistakesWithTheirLine) {
  // This is found while the code is parsed, so the constructor throws. The mistake in the next
  // shader comes to light when it is drawn, and shows as magenta.
  EXPECT_THAT([] { Shader("\nproperty mat4 _Turn;"); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("line 2")));
  Square({})->material = MakeMaterial("property float _A;\n\nvec4 Shade() { return missing; }");
  EXPECT_EQ(DrawCentre(), (Color32{255, 0, 255, 255}));
  ExpectLoggedError(":3(");
  Draw();  // and only once
}

TEST_F(Materials, MarginLeavesRoomForAnOutline) {
  Square({})->material = MakeMaterial(R"(
    #pragma margin 2
    vec4 Shade() { return vec4(1, 0, 0, TexelAt(QuadPosition() - vec2(2.0 * QuadPixel().x, 0)).a - Texel().a); })");
  // The margin widens the quad so that pixels outside the sprite are shaded as well. The alpha two
  // pixels to the left, less the pixel's own, is one just between 0.5 and 0.7: at 0.65 it samples
  // 0.45, which is inside, and at 0.75 it samples 0.55, which is not.
  Draw();
  EXPECT_EQ(At(0.45f, 0), kBlack);
  EXPECT_EQ(At(0.65f, 0), kRed);
  EXPECT_EQ(At(0.75f, 0), kBlack);
}

TEST_F(Materials, ScreenListsClipQuadsAndTriangles) {
  Draw();
  DrawList list;
  // A clip holds for what is added after it, so one list can carry several.
  list.SetClip({{10, 10}, {20, 20}});
  list.SetBrush(nullptr, white->texture.Get());
  list.Add({.right = {100, 0}, .up = {0, 100}, .color = colors::kRed});
  list.SetClip({{50, 50}, {40, 40}});
  list.Add({.right = {100, 0}, .up = {0, 100}});
  list.SetClip({{60, 0}, {100, 100}});
  list.SetBrush(nullptr, nullptr);
  const Vertex corners[] = {
      {{0, 0}, {}, colors::kGreen}, {{100, 0}, {}, colors::kGreen}, {{100, 100}, {}, colors::kGreen}};
  list.AddStrip(corners);
  render::DrawOnScreen(list);
  // The picture from Draw was taken before the list was drawn, so it has to be taken again.
  picture = render::Screenshot();
  EXPECT_EQ(picture.At(10, 19), kRed);
  EXPECT_EQ(picture.At(9, 20), kBlack);
  EXPECT_EQ(picture.At(45, 44), kBlack);
  // The triangle fills the half where y is below x, and the clip cuts it off left of 60. The point
  // at 70, 90 is inside the clip but above the diagonal.
  EXPECT_EQ(picture.At(60, 10), kGreen);
  EXPECT_EQ(picture.At(70, 90), kBlack);
}

}  // namespace
}  // namespace engine
