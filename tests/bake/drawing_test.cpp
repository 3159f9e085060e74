/*
 * Draws sprite recipes in memory and compares the pixels with expected ones. Draw builds a library
 * from two ramps, a part and the given text, and Tones turns the resulting canvas into text, so a
 * case is a recipe beside its picture. The last test goes through files on disk instead.
 */
#include <gtest/gtest.h>

#include "bake/source.h"
#include "bake/sprite/contact_sheet.h"
#include "bake/sprite/library.h"
#include "engine/platform/files.h"

namespace {

class DrawingTest : public testing::Test {
 protected:
  /// The last sprite of `text`.
  const bake::Canvas& Draw(const std::string& text) {
    // A new library each time lets every text use the name S; a canvas from an earlier call must
    // not be used after this.
    library = {};
    library.Add({"", "",
                 "ramp a 000000 100000 200000 300000 400000\nramp b 000000 001000 002000 003000 004000\n"
                 "part Hook 3 2 pivot=1,1\ngrid a 0 0\n|012\n|3.."});
    return library.Picture(*library.Add({"", "", text}).back());
  }

  /// Its rows, with the tones of ramp a as digits and those of ramp b as letters.
  std::string Tones(const std::string& text) {
    const bake::Canvas& canvas = Draw(text);
    std::string rows;
    for (int i = 0; i < std::ssize(canvas.pixels); ++i) {
      const bake::Pixel& pixel = canvas.pixels[i];
      if (i > 0 && i % canvas.size.x == 0) rows += ' ';
      // Tone 0 is black in both ramps, so b.0 would read as 0 and not as a. Tone 1 of ramp b reads
      // as b.
      rows += pixel.colour.a == 0 ? '.' : (pixel.colour.g > 0 ? 'a' : '0') + pixel.tone;
    }
    return rows;
  }

  bake::Library library;
};

TEST_F(DrawingTest, PixelArtFollowsTheRules) {
  // In the blend case, behind fills only the clear second pixel with 2, and inside then recolours
  // it to 3 but leaves the clear third alone: 13.
  const std::pair<const char*, const char*> cases[] = {
      {"sprite S 4 5\nfill a.3\nbox a 0 0 4 3", "4333 3221 1111 2222 3333"},
      {"sprite S 12 1\ntubey a 0 0 12 1", "234332222110"},
      {"sprite S 4 4\ndisc a.2 2 2 2\ncut 1 1 2 1\nink +1 0 2 4 2", ".22. 2..2 3333 .33."},
      {"sprite S 4 3\nline a.1 0,0 3,2", "1... .11. ...1"},
      {"sprite S 7 2\nbox a 0 0 3 2 mirror=x", "433.433 111.111"},
      {"sprite S 5 3\ndots a.1 0,0 repeat=3,2,0,2,0,2", "1.1.1 ..... 1.1.1"},
      {"sprite S 3 1\nink a.1 0 0 1 1\nink a.2 0 0 2 1 blend=behind\nink a.3 1 0 2 1 blend=inside", "13."},
      {"sprite S 3 2\nstamp Hook 0 0 flip=x", "210 ..3"},
      {"sprite S 2 3\nplace Hook 1 1 angle=90", "30 .1 .2"},
      {"sprite S 3 2\nstamp Hook 0 0 swap=a:b tone=1", "bcd e.."},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Tones(text), expected) << text;
}

TEST_F(DrawingTest, SmoothShapesCoverTheirTrueArea) {
  float area = 0;
  for (const bake::Pixel& pixel : Draw("vector S 12 12 scale=2\ndisc a.2 6 6 5").pixels)
    area += pixel.colour.a;
  // At scale 2 the radius of 5 is 10 pixels, and pi times 100 is 314.2; partly covered edge pixels
  // count by their alpha.
  EXPECT_NEAR(area, 314.2f, 1);
}

TEST_F(DrawingTest, NoiseHasNoSeamWhereItRepeats) {
  const bake::Canvas& canvas = Draw("texture S 64 64 smooth=1\nfill a.2 noise=32");
  // Opposite edges lie side by side when the texture repeats, so a jump in alpha between them
  // would show as a line.
  for (int i = 0; i < 64; ++i) {
    EXPECT_NEAR((canvas[{0, i}].colour.a), (canvas[{63, i}].colour.a), 0.05f);
    EXPECT_NEAR((canvas[{i, 0}].colour.a), (canvas[{i, 63}].colour.a), 0.05f);
  }
}

}  // namespace

TEST(DrawingSpriteAloneTest, EnlargesOneSpritePixelByPixelOnAClearGround) {
  const engine::TemporaryFolder folder;
  bake::WriteFile(folder.Path() / "palette.sprites", "ramp a 000000 100000 200000 300000 400000\n");
  bake::WriteFile(folder.Path() / "icon.sprites",
                  "sprite Other 1 1\nfill a.4\nsprite Icon 2 1\nink a.4 0 0 1 1\n");

  const bake::Image picture = bake::DrawSprite(folder.Path() / "icon.sprites", folder.Path(), "Icon", 3);
  ASSERT_EQ(picture.size, glm::ivec2(6, 3));
  for (int y = 0; y < 3; ++y) {
    // One source pixel becomes 3 by 3, so x below 3 is the inked one.
    for (int x = 0; x < 6; ++x) EXPECT_EQ((picture[{x, y}].a), x < 3 ? 255 : 0) << x << "," << y;
  }
  EXPECT_EQ((picture[{2, 2}].r), 0x40);
  EXPECT_THROW(bake::DrawSprite(folder.Path() / "icon.sprites", folder.Path(), "Missing", 1),
               std::runtime_error);
}
