/*
 * Builds and combines affine maps, and multiplies one placement into the copies that a statement
 * asks for. Each copy is the original followed by a further map in the sprite's coordinates, so
 * the options compound: a repeat of 3 mirrored both ways gives 12 copies.
 */
#include "bake/sprite/placement.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "bake/sprite/options.h"

namespace bake {

using glm::vec2;

// The offset keeps `about` in place. Mirroring x about (8, 8) gives the offset (16, 0), so (3, 5)
// goes to (13, 5).
Placement Placement::Scaled(vec2 factors, vec2 about) {
  return {glm::mat2(factors.x, 0, 0, factors.y), about - about * factors};
}

// GLM takes matrices by column, so a positive angle turns x towards y: 90 degrees about (8, 8)
// takes (10, 8) to (8, 10).
Placement Placement::Turned(float degrees, vec2 about) {
  const float cosine = std::cos(glm::radians(degrees));
  const float sine = std::sin(glm::radians(degrees));
  const glm::mat2 turn(cosine, sine, -sine, cosine);
  return {turn, about - turn * about};
}

// Solves p = linear * q + offset for q. The linear part must be invertible, so neither scale may
// be zero.
Placement Placement::Inverse() const {
  const glm::mat2 back = glm::inverse(linear);
  return {back, -(back * offset)};
}

// A turn can make any corner the outermost, so all four are mapped. Bounds of 2.3 to 5.2 become 1
// to 7, with a texel to spare on both sides. Clamping comes before the conversion to integers, and
// a rectangle wholly beyond the limit yields an empty area.
Area Placement::Covered(vec2 min, vec2 max, Area limit) const {
  vec2 low = (*this)(min), high = low;
  for (const vec2& corner : {vec2(max.x, min.y), vec2(min.x, max.y), max}) {
    low = glm::min(low, (*this)(corner));
    high = glm::max(high, (*this)(corner));
  }
  const auto limited = [&](vec2 point) {
    return glm::ivec2(glm::clamp(point, vec2(limit.min), vec2(limit.max)));
  };
  return {limited(glm::floor(low) - 1.f), limited(glm::ceil(high) + 1.f)};
}

std::vector<Placement> ReadCopies(const Line& line, const Placement& first, vec2 size) {
  constexpr size_t kMaxCopies = 10000;
  std::vector<Placement> copies = {first};
  const auto multiply = [&](float count, const auto& nth) {
    if (count < 1 || count * copies.size() > kMaxCopies) line.Fail("the number of copies is out of range");
    // The count is fixed before the list grows, so that new copies are not copied again within
    // this call. Number 0 is the original itself, hence the start at 1.
    const size_t originals = copies.size();
    for (float n = 1; n < count; ++n) {
      for (size_t i = 0; i < originals; ++i) copies.push_back(copies[i].Then(nth(n)));
    }
  };

  const auto repeat = ReadNumbers(line, "repeat", 3, 6);
  if (repeat.size() % 3 != 0) line.Fail("\"repeat\" takes a count, dx and dy");
  for (size_t i = 0; i < repeat.size(); i += 3) {
    multiply(repeat[i], [&](float n) { return Placement::Moved(n * vec2(repeat[i + 1], repeat[i + 2])); });
  }
  if (const auto around = ReadNumbers(line, "around", 1, 3); !around.empty()) {
    if (around.size() == 2) line.Fail("\"around\" takes a count, or a count and a centre");
    const vec2 centre = around.size() == 3 ? vec2(around[1], around[2]) : size / 2.f;
    multiply(around[0], [&](float n) { return Placement::Turned(360 * n / around[0], centre); });
  }
  const int mirror = ReadChoice(line, "mirror", "none x y xy");
  if (mirror & 1) multiply(2, [&](float) { return Placement::Scaled({-1, 1}, size / 2.f); });
  if (mirror & 2) multiply(2, [&](float) { return Placement::Scaled({1, -1}, size / 2.f); });
  return copies;
}

}  // namespace bake
