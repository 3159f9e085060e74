/*
 * Turns a version text into one integer, so that the header's comparisons become a subtraction.
 * ParseBuildIndex tidies and lower-cases the text, cuts it at "preview" or "beta" and has
 * ParseDotted split the front into numbers. Their weighted sum ends in the preview's number or,
 * for a release, in kRelease.
 */
#include "frontend/shell/game_version.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/render/text/utf8.h"

namespace game {
namespace {

constexpr int kRelease = 99;  // ranks above every preview of the same version
constexpr int kLatest = std::numeric_limits<int>::max();

/// Major, minor and build.
std::vector<int64_t> ParseDotted(std::string_view text) {
  std::vector<int64_t> numbers;
  for (size_t start = 0; start <= text.size();) {
    const size_t dot = std::min(text.find('.', start), text.size());
    // A piece that is no number becomes -1, which the check below rejects together with negative
    // ones.
    numbers.push_back(engine::ParseInt(text.substr(start, dot - start)).value_or(-1));
    start = dot + 1;
  }
  if (numbers.size() < 2 || numbers.size() > 4 || *std::min_element(numbers.begin(), numbers.end()) < 0)
    throw std::invalid_argument("\"" + std::string(text) + "\" is not a version");
  // A missing build counts as 0; a fourth number is accepted but dropped.
  numbers.resize(3);
  return numbers;
}

}  // namespace

int GameVersion::ParseBuildIndex(std::string_view input) {
  const std::string text = engine::utf8::Normalize(engine::utf8::ToLower(engine::utf8::Trim(input)));
  size_t word = text.find("preview");
  if (word == text.npos) word = text.find("beta");
  const std::vector<int64_t> numbers = ParseDotted(text.substr(0, word));

  int preRelease = kRelease;
  if (word != text.npos) {
    const size_t digit = text.find_first_of("0123456789", word);
    preRelease = digit == text.npos ? 1 : engine::ParseInt(text.substr(digit)).value_or(0);
    if (preRelease < 1) return kLatest;
  }
  // "1.26.6" gives 10000 + 26000 + 600 + 99 = 36699. The 64-bit sum is capped at kLatest before it
  // is narrowed.
  return static_cast<int>(
      std::min<int64_t>(numbers[0] * 10000 + numbers[1] * 1000 + numbers[2] * 100 + preRelease, kLatest));
}

}  // namespace game
