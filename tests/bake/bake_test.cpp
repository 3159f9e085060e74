/*
 * Runs whole bakes from a scratch content folder into a scratch output folder, then checks the
 * written files and the reported errors. Tests write source files, call Bake and read the results
 * back; a test that bakes repeatedly relies on what its earlier bakes left in the output. The
 * fixture supplies a palette with ramp a alone.
 */
#include "bake/bake.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bake/source.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class BakeTest : public testing::Test {
 protected:
  BakeTest() { Write("palette.sprites", "ramp a 000000 100000 200000 300000 400000"); }
  ~BakeTest() override { fs::remove_all(root); }

  void Write(const std::string& path, std::string_view text) { bake::WriteFile(content / path, text); }
  bake::Report Bake() { return bake::Bake({.content = content, .output = output}); }
  json Sprites() { return json::parse(bake::ReadFile(output / "baked/sprites.json")); }

  // The process id keeps test processes that run side by side out of each other's folders. root
  // stays first, since members are initialised in the order they are declared and the next two are
  // built from it.
  const fs::path root = fs::temp_directory_path() / fmt::format("ragmire-bake-{}", getpid());
  const fs::path content = root / "content";
  const fs::path output = root / "data";
};

TEST_F(BakeTest, RedoesOnlyWhatChangedAndRemovesWhatIsStale) {
  Write("items/box/box.json", "// a comment\n{\"Items/Box\": {}}");
  Write("box.sprites", "part Lid 2 2\nfill a\nsprite Box 2 2\nstamp Lid 0 0\ntexture Rope 2 2\nfill a");
  bake::WriteFile(output / "foreign.txt", "not ours");
  ASSERT_THAT(Bake().errors, IsEmpty());
  EXPECT_EQ(Bake().filesWritten, 0);

  // Only Lid's source changes, yet Box must be redrawn because Lid is stamped into it. Rope and
  // the sprite table come out as before, so the count is 1.
  Write("box.sprites", "part Lid 2 2\nfill a.0\nsprite Box 2 2\nstamp Lid 0 0\ntexture Rope 2 2\nfill a");
  EXPECT_EQ(Bake().filesWritten, 1) << "the atlas, for the part stamped into it";
  // A lost output is made again although its source has not changed.
  fs::remove(output / "items/box/box.json");
  EXPECT_EQ(Bake().filesWritten, 1);

  // Looked up now, while the table still lists Rope.
  const fs::path rope = output / "baked" / Sprites()["Textures/Rope"]["file"].get<std::string>();
  ASSERT_TRUE(fs::exists(rope));
  // No ramp b exists. The second of the two failing bakes sees unchanged input and must still
  // report the error.
  Write("box.sprites", "sprite Box 2 2\nfill b");
  EXPECT_EQ(Bake().errors.size(), 1u);
  EXPECT_EQ(Bake().errors.size(), 1u) << "a failure is not remembered as done";

  fs::remove_all(content / "items");
  Write("box.sprites", "sprite Box 2 2\nfill a");
  ASSERT_THAT(Bake().errors, IsEmpty());
  EXPECT_FALSE(fs::exists(output / "items"));
  EXPECT_FALSE(fs::exists(rope));
  EXPECT_TRUE(fs::exists(output / "foreign.txt"));
}

TEST_F(BakeTest, AtlasPadsSpritesAndBleedsTheirColour) {
  Write("x.sprites",
        "sprite Big 9 9\nfill a.1\nsprite Arm 2 4 pivot=0.5,1\nink a.4 0 0 1 4\nlayer bone\nfill a.3");
  ASSERT_THAT(Bake().errors, IsEmpty());
  json sprites = Sprites();
  json arm = sprites["Sprites/Arm"];
  // The pivot is given in pixels from the top left and stored as a fraction from the bottom left:
  // 0.5 / 2 = 0.25 and 1 - 1 / 4 = 0.75.
  EXPECT_EQ(arm["pivot"], json({0.25, 0.75}));
  const int x = arm["rect"][0], y = arm["rect"][1];
  EXPECT_EQ(sprites["Sprites/Arm.bone"]["rect"], json({x + 6, y, 2, 4}));

  const fs::path file =
      output / "baked" / sprites[arm["texture"].get<std::string>()]["file"].get<std::string>();
  int width = 0, height = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> atlas(stbi_load(file.c_str(), &width, &height, nullptr, 4),
                                                        stbi_image_free);
  ASSERT_TRUE(atlas);
  const auto redAndAlpha = [&](int dx, int dy) {
    const stbi_uc* texel = atlas.get() + 4 * ((y + dy) * width + x + dx);
    return std::pair<int, int>(texel[0], texel[3]);
  };
  // Arm's left column is a.4, whose red is 0x40. The padding repeats it opaquely, and the clear
  // right column takes the colour but keeps alpha 0, so filtering blends in no black.
  EXPECT_EQ(redAndAlpha(-1, -1), std::pair(0x40, 255));
  EXPECT_EQ(redAndAlpha(1, 0), std::pair(0x40, 0));
  EXPECT_EQ(redAndAlpha(6, 0).second, 255);
  EXPECT_EQ(redAndAlpha(7, 0).second, 0) << "a layer stays within the silhouette";
}

TEST_F(BakeTest, JoinsTextRowsIntoOneTable) {
  // The Yes row has six columns and its key doubles as the English text; the k row has seven.
  // b.text repeats Yes as a block in another language order, and equal repeats merge into one row.
  Write("a.text", "# note\nYes | 是 | 是 | Да | Sí | Sim\r\nk | a, b | c | d | e | f | g");
  Write("b.text", "[Yes]\n  en Yes\n  ru Да\n  cns 是\n  cnt 是\n  sp Sí\n  pt Sim");
  ASSERT_THAT(Bake().errors, IsEmpty());
  EXPECT_EQ(bake::ReadFile(output / "baked/localize.csv"), R"("key","en","cns","cnt","ru","sp","pt"
"Yes","Yes","是","是","Да","Sí","Sim"
"k","a, b","c","d","e","f","g")");
}

TEST_F(BakeTest, FaultsNameTheirFileAndLine) {
  const struct {
    const char *file, *text, *message;
  } cases[] = {
      {"x.json", "{\n\"A\": {},\n\"B\" {}}", "x.json:3: "},
      {"x.json", "{\n\"A\": {},\n\"A\": {}}", "\"A\" is already defined"},
      {"x.text", "\n[k]\n  en a", "x.text:2: \"k\" has no cns text"},
      {"x.text", "k | Yes | 是 | 是 | Да | Sí", "x.text:1: a language is missing"},
      {"x.text", "k|a|b|c|d|e|f\nk|a|b|c|d|e|g", "x.text:2: \"k\" reads differently"},
      {"x.text", "k|say \"a\"|b|c|d|e|f", "x.text:1: write"},
      {"x.sprites", "box a 0 0 1 1", "x.sprites:1: start a sprite"},
      {"x.sprites", "sprite S 0 4", "x.sprites:1: a side"},
      {"x.sprites", "sprite S 4 4\n\nsquare a 1", "x.sprites:3: unknown command"},
      {"x.sprites", "sprite S 4 4\nbox a 0 0 1", "x.sprites:2: \"box\" needs more"},
      {"x.sprites", "sprite S 4 4\nfill a.5", "x.sprites:2: tones"},
      {"x.sprites", "sprite S 4 4\nfill a alhpa=1", "x.sprites:2: \"fill\" has no option"},
      {"x.sprites", "sprite S 4 4\ngrid a 0 0\n|00\n|0", "x.sprites:4: the rows"},
      {"x.sprites", "sprite S 4 4\nstamp S 0 0", "x.sprites:2: \"S\" is stamped into itself"},
      {"x.sprites", "sprite S 4 4\nsprite S 4 4", "x.sprites:2: \"S\" is already defined"},
  };
  // Each case must yield exactly one error, so its file is removed before the next is written. A
  // short grid row is blamed on its own line, 4, not on that of the grid command.
  for (const auto& fault : cases) {
    Write(fault.file, fault.text);
    EXPECT_THAT(Bake().errors, ElementsAre(HasSubstr(fault.message))) << fault.text;
    fs::remove(content / fault.file);
  }
}

}  // namespace
