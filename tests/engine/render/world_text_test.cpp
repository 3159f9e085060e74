#include "engine/render/text/world_text.h"

#include "engine/render/render_test.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/render/text/utf8.h"

namespace engine {
namespace {

class WorldTextTest : public RenderTest {
 protected:
  Ref<WorldText> Write(std::string_view text, float fontSize, Vec2 position = {}) {
    const auto label = CreateObject("Label")->AddComponent<WorldText>();
    label->object->SetPosition(position);
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
  }
};

TEST_F(WorldTextTest, IsDrawnUprightInItsColoursAndSharpAtAnyZoom) {
  const auto label = Write("<b>T", 8);
  label->color = colors::kRed;
  for (const float zoom : {1.0f, 0.02f}) {
    camera->orthographicSize = 5 * zoom;
    label->object->SetLocalScale(Vec2(zoom));
    Draw();
    EXPECT_EQ(At(-1.5f * zoom, 2.4f * zoom), kRed);
    EXPECT_EQ(At(-1.5f * zoom, -2.4f * zoom), kBlack);
    int blurred = 0;
    for (int x = 0; x < kSide; ++x) blurred += picture.At(x, kSide / 2).r % 255 != 0;
    EXPECT_LE(blurred, 4);
  }
  label->SetText("<b><#0f0>T");
  EXPECT_EQ(DrawCentre(), kGreen);
}

TEST_F(WorldTextTest, AnUnmirroredLabelReadsTheRightWayRoundOnAMirroredObject) {
  const auto label = Write("<b>L", 8);
  Draw();
  const std::vector<Color32> upright = picture.pixels;
  label->object->SetLocalScale({-1, 1});
  Draw();
  EXPECT_NE(picture.pixels, upright);
  label->unmirrored = true;
  Draw();
  EXPECT_EQ(picture.pixels, upright);
}

// A label painted on an item heats, chars and breaks with it, and goes where it goes.
TEST_F(WorldTextTest, AnUnmirroredLabelTakesOnTheLookOfWhatItIsPaintedOn) {
  // Red more than three units left of the body's middle, green while it is hot, in the shape of what it
  // draws.
  const auto look = MakeMaterial(
      "property float _Heat = 0.0;\n"
      "vec4 Shade() { return vec4(LocalPosition().x < -3.0 ? 1.0 : 0.0, _Heat, 0.0, Texel().a * Color().a); "
      "}");
  look->coversLettering = true;
  const auto body = Show(white, {2, -4.5f});
  body->material = look;
  const auto label = Write("<b>T", 8);
  label->object->SetParent(body->object);
  label->unmirrored = true;
  const auto topOfTheT = [this] { return At(-1.5f, 2.4f); };

  Draw();
  EXPECT_EQ(topOfTheT(), kRed) << "the body's pattern runs on across it";
  body->values.SetFloat(Symbol("_Heat"), 1);
  Draw();
  EXPECT_EQ(topOfTheT(), (Color32{255, 255, 0, 255})) << "it heats with the body";

  body->enabled = false;
  Draw();
  EXPECT_EQ(topOfTheT(), kBlack) << "it is not drawn without its body";
  body->enabled = true;

  label->apart = true;
  Draw();
  EXPECT_EQ(topOfTheT(), kWhite) << "a caption that stands apart keeps its own look";
  label->apart = false;
  look->coversLettering = false;
  Draw();
  EXPECT_EQ(topOfTheT(), kWhite) << "and so does any label on a body whose look keeps off it";
}

// A gauge's numbers share their body's order, and must not sink behind it when its broken look, with a
// shader of its own, would be drawn after them.
TEST_F(WorldTextTest, AnUnmirroredLabelStaysInFrontOfItsBodyWhateverTheBodysLook) {
  const auto body = Show(white);
  body->object->SetLocalScale(Vec2(10));
  body->material = Load<Material>("Materials/BrokenMachine");
  const auto label = Write("<b>T", 8);
  label->object->SetParent(body->object);
  label->unmirrored = true;
  label->color = colors::kRed;
  Draw();
  const Color32 top = At(-1.5f, 2.4f);
  EXPECT_GT(top.r, top.g + 10) << "the red label shows, sooty, over the grey body";
}

TEST_F(WorldTextTest, OutlastsTheAtlasFillingUp) {
  Write("<b>I", 8);
  Draw();
  const auto firstPage = GlyphPage::Current();

  // More than a whole page holds at this size, and transparent.
  std::u32string many(300, 0);
  std::iota(many.begin(), many.end(), U'\u4e00');
  Write(utf8::Encode(many), 25)->color = colors::kClear;
  EXPECT_EQ(DrawCentre(), kWhite);
  const auto lastPage = GlyphPage::Current();
  EXPECT_NE(lastPage, firstPage);

  Draw();
  EXPECT_EQ(GlyphPage::Current(), lastPage);
}

}  // namespace
}  // namespace engine
