/*
 * Makes, reads and writes 128-bit identities.
 */
#include "engine/base/guid.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/base/service.h"
#include "engine/math/random.h"

namespace engine {
namespace {

struct GuidSource {
  // The inverted seed sets this stream apart from one seeded with the run's seed itself.
  RandomStream stream{~Random::RunSeed()};
};

}  // namespace

Guid Guid::New() {
  Guid guid;
  for (uint8_t& byte : guid.bytes) byte = static_cast<uint8_t>(Service<GuidSource>().stream.Bits());
  guid.bytes[6] = (guid.bytes[6] & 0x0f) | 0x40;  // version 4: random
  // The top two bits become 10, the standard variant: 0xff turns into 0xbf.
  guid.bytes[8] = (guid.bytes[8] & 0x3f) | 0x80;
  return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  std::string digits(text);
  std::erase(digits, '-');
  Guid guid;
  if (digits.size() != guid.bytes.size() * 2) return std::nullopt;
  for (size_t i = 0; i < guid.bytes.size(); ++i) {
    const char* first = digits.data() + i * 2;
    // Both digits must be consumed: "1g" stops after the 1 and is refused.
    if (std::from_chars(first, first + 2, guid.bytes[i], 16).ptr != first + 2) return std::nullopt;
  }
  return guid;
}

std::string Guid::ToString() const {
  std::string text = fmt::format("{:02x}", fmt::join(bytes, ""));
  // Positions count the hyphens already inserted, so they must go in ascending order.
  for (size_t hyphen : {8, 13, 18, 23}) text.insert(hyphen, 1, '-');
  return text;
}

}  // namespace engine
