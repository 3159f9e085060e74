/*
 * Lays out rich text in its object's rectangle, answers questions about positions in it, and
 * paints it with an optional caret or selection. Block passes the present rectangle size to the
 * shared layout before each use, so hit tests and painting see the same lines. BoxOrigin ties the
 * layout to the object's space and includes the cursor's scroll, which therefore moves glyphs,
 * caret and hit tests together.
 */
#include "engine/ui/text.h"

#include "engine/render/text/font.h"
#include "engine/render/text/text_members.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 0.075f;  // ems

}  // namespace

COMPONENT(Text) {
  DescribeTextMembers(type);
  type.Runtime(FIELDS(cursor));
}

TextBlock& Text::Block() const {
  block.SetBox(Rect().Area().Size());
  return block;
}

Vec2 Text::BoxOrigin() const {
  const Bounds& area = Rect().Area();
  return {area.min.x - (cursor ? cursor->scroll : 0), area.max.y};
}

Vec2 Text::ScreenToBox(Vec2 screen) const {
  // The box measures y downwards from its top left corner. With that corner at (-50, 20), the
  // local point (-40, 15) becomes (10, 5).
  return (object->InverseTransformPoint(screen) - BoxOrigin()) * Vec2(1, -1);
}

std::optional<std::string_view> Text::LinkAt(Vec2 screen) const {
  return Block().LinkAt(ScreenToBox(screen));
}

int Text::CaretAt(Vec2 screen) const {
  const float x = ScreenToBox(screen).x;
  int position = 0;
  // Counts the characters whose middle lies left of the point. With pens at 0, 10 and 20, advances
  // of 10 and x = 16, the middles 5 and 15 count, which gives gap 2.
  for (const PlacedCharacter& character : Block().Characters())
    position += character.pen.x + character.advance / 2 < x;
  return position;
}

float Text::CaretOffset(int position) const {
  const auto characters = Block().Characters();
  if (characters.empty()) return Rect().Width() * LeadingShare(Style().align);
  // The cast turns a negative position into a huge one, so it ends up behind the last character,
  // like one past the end.
  if (static_cast<size_t>(position) < characters.size()) return characters[position].pen.x;
  return characters.back().pen.x + characters.back().advance;
}

Extent Text::Measure(Axis axis) {
  if (axis == Axis::Vertical) {
    // A layout may take height away only from a text that can do with less.
    const bool yields = Style().overflow == TextOverflow::Ellipsis || Style().minFontSize > 0;
    const float height = PreferredHeight();
    return {.min = yields ? 0 : height, .preferred = height};
  }
  return {.preferred = PreferredWidth()};
}

void Text::Paint(Painter& painter) {
  // Painted first, so that a selection lies behind the glyphs and an empty field still shows its
  // caret.
  if (cursor) PaintCursor(painter);
  if (GetText().empty()) return;

  // Drawing the glyphs afresh for every frame of a zooming animation would flood the atlas.
  const Affine& toScreen = painter.ToScreen();
  const float pixelsPerUnit = painter.PixelsPerUnit();
  // The first paint has no earlier scale and counts as steady.
  const bool steady = lastPixelsPerUnit == 0 || lastPixelsPerUnit == pixelsPerUnit;
  lastPixelsPerUnit = pixelsPerUnit;
  // True without rotation, skew, mirroring on one axis or uneven scaling.
  const bool upright = toScreen.x.y == 0 && toScreen.y.x == 0 && toScreen.x.x == toScreen.y.y;

  painter.SetBrush(&mesh.Prepare(Block(), pixelsPerUnit, steady && upright));
  mesh.AddTo(painter, toScreen * Affine{.origin = BoxOrigin()}, color);
}

void Text::PaintCursor(Painter& painter) const {
  const float height = FontSize() * (font::kAscent + font::kDescent);
  const Vec2 top = BoxOrigin() - Vec2(0, (Rect().Height() - height) * LeadingShare(Style().verticalAlign));
  const Vec2 caret = top + Vec2(CaretOffset(cursor->caret), 0);
  if (cursor->anchor != cursor->caret) {
    painter.Fill(Bounds::Between(top + Vec2(CaretOffset(cursor->anchor), -height), caret),
                 cursor->selectionColor);
  } else if (cursor->caretLit) {
    // Rounded to whole pixels, at least one, then turned back into units. Font size 20 gives 1.5
    // units; at 0.5 pixels per unit that is 0.75, rounded to 1 pixel, or 2 units.
    const float width =
        Max(Round(FontSize() * kCaretWidth * painter.PixelsPerUnit()), 1) / painter.PixelsPerUnit();
    // At the right edge it stands inside the rectangle, which may be clipped.
    const Vec2 corner(Min(caret.x, Rect().Area().max.x - width), caret.y - height);
    painter.Fill(Bounds::FromCorner(corner, {width, height}), color);
  }
}

}  // namespace engine
