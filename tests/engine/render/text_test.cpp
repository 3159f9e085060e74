/*
 * Checks the text code from bytes to layout: UTF-8 helpers, markup parsing, glyphs and kerning,
 * line breaking, fitting, links and the reuse of a finished layout. Most layout tests build a
 * block through Block and turn it into a short string with Lines. Box widths are mostly measured
 * with WidthOf, so the expectations do not depend on the font's exact measures.
 */
#include <gtest/gtest.h>

#include "engine/render/text/font.h"
#include "engine/render/text/text_block.h"
#include "engine/render/text/utf8.h"

namespace engine {
namespace {

// The default box is far larger than the short texts used here, so they wrap only where a test
// passes a narrower one.
TextBlock Block(std::string_view text, Vec2 box = {1000, 1000}, TextStyle style = {.fontSize = 20}) {
  TextBlock block;
  block.SetText(text);
  block.SetStyle(style);
  block.SetBox(box);
  return block;
}

float WidthOf(std::string_view text) { return Block(text).PreferredWidth(); }

/// The visible characters, with a '|' wherever a new line begins.
std::string Lines(TextBlock& block) {
  std::u32string shown;
  const PlacedCharacter* previous = nullptr;
  for (const PlacedCharacter& character : block.Characters()) {
    // Characters without a glyph are left out, so "one two" reads "onetwo" in the expected
    // strings.
    if (!character.glyph) continue;
    if (previous && character.pen.y != previous->pen.y) shown += '|';
    // An ellipsis has no character of its own in the text and is placed with the source of the one
    // before it. Two placed characters in a row with the same source therefore mean an ellipsis.
    shown += previous && previous->source == character.source ? U'…' : character.source->code;
    previous = &character;
  }
  return utf8::Encode(shown);
}
// Lets a test pass a fresh block directly. Inside, the named parameter is an lvalue, so the call
// goes to the overload above and not back to this one.
std::string Lines(TextBlock&& block) { return Lines(block); }

TEST(Utf8, MapsCaseComposesAndTrims) {
  EXPECT_EQ(utf8::ToUpper("añb Ящик 箱"), "AÑB ЯЩИК 箱");
  EXPECT_EQ(utf8::ToLower("AÑB ЯЩИК"), "añb ящик");
  EXPECT_EQ(utf8::Normalize("e\u0301"), "\u00e9");
  EXPECT_EQ(utf8::Trim("\u3000 a b\t\r\n\u00a0"), "a b");
  EXPECT_TRUE(utf8::IsBlank(" \u3000\n"));
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  // In turn: a byte that UTF-8 never uses, a three-byte character cut short, an overlong zero and
  // an encoded surrogate.
  for (std::string_view bad : {"\xff", "\xe4\xb8", "\xc0\x80", "\xed\xa0\x80"}) {
    EXPECT_FALSE(utf8::IsValid(bad));
    EXPECT_TRUE(utf8::Normalize(bad).starts_with("\ufffd"));
  }
}

TEST(RichText, ShowsWhatIsNotAWellFormedTag) {
  // Known tags vanish even when unclosed, closed without an opening or written in capitals. Those
  // with an unknown name or an unusable value stay in the text letter for letter.
  const std::pair<const char*, const char*> cases[] = {
      {"<b>a</B><i><U>b</color></size>", "ab"},
      {"<align=\"center\"><#fff>a<br></align></color><#222>b", "a\nb"},
      {"1 < 2 <b>> 0", "1 < 2 > 0"},
      {"<font=x><=y><>a<b", "<font=x><=y><>a<b"},
      {"<color=nope><color=#12><size=big><size=nan><color>",
       "<color=nope><color=#12><size=big><size=nan><color>"},
      {"<noparse><b>a</b></NoParse><b>c", "<b>a</b>c"},
  };
  for (const auto& [markup, shown] : cases) EXPECT_EQ(Block(markup).PlainText(), shown);
  EXPECT_EQ(Block("<b>a", {}, {.richText = false}).PlainText(), "<b>a");
}

TEST(RichText, TagsNestOverlapAndHoldToTheEnd) {
  RichText rich;
  ParseRichText("<b><size=110%>a</b><#f00>b<color=#00ff0080><size=1.5em>c</color></size><alpha=#33>d",
                {.fontSize = 20}, rich);
  const auto& c = rich.characters;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].weight, FontWeight::Bold);
  EXPECT_EQ(c[1].weight, FontWeight::Regular);
  // An em is the style's size of 20, not the 22 set by the enclosing tag, which would give 33.
  EXPECT_FLOAT_EQ(c[2].size, 30);
  EXPECT_FLOAT_EQ(c[3].size, 22);
  const Color own{0, 0, 1, 0.5f};
  EXPECT_EQ(c[0].tint.Over(own), own);
  // Alphas multiply: 0x80 is 128 of 255, and half of that is 64.
  EXPECT_EQ(c[2].tint.Over(own), (Color{0, 1, 0, 64 / 255.0f}));
  // Closing the inner colour brings back the red, and alpha 0x33 is 0.2, halved by the text's own
  // 0.5.
  EXPECT_EQ(c[3].tint.Over(own), (Color{1, 0, 0, 0.1f}));
}

TEST(TextLayout, HasGlyphsForEveryLanguageAndKerns) {
  for (char32_t code : std::u32string_view(U"añçЯёж简体繁體，…")) {
    EXPECT_FALSE(font::FindGlyph(code, FontWeight::Bold, false).missing) << static_cast<int>(code);
  }
  EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 0.5f);
  // Four characters, the space included, take 12 each, whatever their glyphs measure.
  EXPECT_FLOAT_EQ(WidthOf("<mspace=12>iW 1"), 48);
}

TEST(TextLayout, WrapsAtWordsAndBetweenChineseCharacters) {
  struct Case {
    const char *text, *widest, *lines;
  };
  // The middle text sets the box width. A word too long for a line breaks inside, a no-break space
  // holds its words together, and a comma may not begin a line, so it takes the character before
  // it along.
  for (const Case& c : {Case{"one two three", "one two", "onetwo|three"},
                        {"one\u00a0two on", "one two", "onetwo|on"},
                        {"mmmmm", "mm", "mm|mm|m"},
                        {"well-known", "known", "well-|known"},
                        {"木箱可以燃烧", "木箱可以", "木箱可以|燃烧"},
                        {"木箱可以，燃烧", "木箱可以", "木箱可|以，燃烧"},
                        {"ab", ".", "a|b"}}) {
    EXPECT_EQ(Lines(Block(c.text, {WidthOf(c.widest), 1000})), c.lines);
  }
}

TEST(TextLayout, PreferredHeightFollowsWidthAndSizeTags) {
  const float line = 20 * (font::kAscent + font::kDescent);
  TextBlock block = Block("one two");
  EXPECT_FLOAT_EQ(block.PreferredHeight(block.PreferredWidth()), line);
  EXPECT_FLOAT_EQ(block.PreferredHeight(block.PreferredWidth() - 1), 2 * line);
  block.SetText("<size=2em>a</size>\n\nb");
  // The doubled line counts for two, and the empty line and the last one for one each.
  EXPECT_FLOAT_EQ(block.PreferredHeight(100), 4 * line);
}

TEST(TextLayout, EllipsisAndShrinkingKeepTextInItsBox) {
  TextStyle style{.fontSize = 20, .overflow = TextOverflow::Ellipsis};
  EXPECT_EQ(Lines(Block("mmm mmm mmm", {WidthOf("mmm…") + 1, 50}, style)), "mmm|mmm…");
  style.wrap = false;
  EXPECT_EQ(Lines(Block("mmmmmm", {WidthOf("mm…") + 1, 5}, style)), "mm…");

  TextBlock shrunk =
      Block("Temperature", {WidthOf("Temperature") * 0.75f, 100}, {.fontSize = 20, .minFontSize = 8});
  EXPECT_EQ(Lines(shrunk), "Temperature");
  // Three quarters of the width calls for three quarters of 20, which is above the minimum of 8.
  EXPECT_NEAR(shrunk.Characters()[0].size, 15, 0.2f);
}

TEST(TextLayout, FindsLinksInAlignedText) {
  TextBlock block =
      Block("<link=\"first\">aa</link> b <link=second>aa", {400, 100},
            {.fontSize = 20, .align = TextAlign::Right, .verticalAlign = TextVerticalAlign::Middle});
  EXPECT_EQ(block.LinkAt({395, 50}), "second");
  // The text ends at the right edge, 400, so it starts at 400 less its width; this point is 5
  // units inside.
  EXPECT_EQ(block.LinkAt({405 - block.PreferredWidth(), 50}), "first");
  EXPECT_FALSE(block.LinkAt({400 - block.PreferredWidth() / 2, 50}));
  EXPECT_FALSE(block.LinkAt({395, 10}));
}

TEST(TextLayout, IsRedoneOnlyAfterAChange) {
  TextBlock block = Block("a");
  const uint32_t revision = block.Revision();
  block.SetText("a");
  // The same text and the box that Block has already set must not count as a change.
  block.SetBox({1000, 1000});
  EXPECT_EQ(block.Revision(), revision);
  block.SetBox({10, 10});
  EXPECT_NE(block.Revision(), revision);
}

}  // namespace
}  // namespace engine
