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
