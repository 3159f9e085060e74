/*
 * Packs counts and optional texts into a byte string and reads them back. Both text functions
 * build on the number functions for their length prefix, and the readers shorten the caller's view
 * as they go, so values must be read in the order in which they were written.
 */
#include "frontend/stats/custom_string_formatter.h"

#include <stdexcept>

#include "engine/render/text/utf8.h"

namespace game::CustomStringFormatter {
namespace {

constexpr uint8_t kMoreFollows = 0x80;

}  // namespace

void WriteNumber(std::string& bytes, uint32_t number) {
  // 300 is written as 0xAC 0x02: its low seven bits with the top bit set, then the remaining 2.
  for (; number >= kMoreFollows; number >>= 7) bytes += static_cast<char>(number | kMoreFollows);
  bytes += static_cast<char>(number);
}

uint32_t ReadNumber(std::string_view& bytes) {
  uint64_t number = 0;
  // At most five bytes are read. The 64-bit sum shows when the fifth pushes the value past 32
  // bits.
  for (int shift = 0; shift < 32 && !bytes.empty(); shift += 7) {
    const uint8_t byte = bytes.front();
    bytes.remove_prefix(1);
    number |= static_cast<uint64_t>(byte & ~kMoreFollows) << shift;
    if (number > UINT32_MAX) break;
    if (!(byte & kMoreFollows)) return static_cast<uint32_t>(number);
  }
  throw std::runtime_error("Malformed number");
}

void WriteString(std::string& bytes, std::optional<std::string_view> text) {
  WriteNumber(bytes, text ? text->size() + 1 : 0);
  bytes += text.value_or("");
}

std::optional<std::string> ReadString(std::string_view& bytes) {
  const uint32_t prefix = ReadNumber(bytes);
  // A prefix of 0 means no text and 1 an empty one; "ab" has 3.
  if (prefix == 0) return {};
  const std::string_view text = bytes.substr(0, prefix - 1);
  // substr stops at the end of the input, so a truncated text shows up as a shorter size.
  if (text.size() != prefix - 1 || !engine::utf8::IsValid(text)) throw std::runtime_error("Malformed text");
  bytes.remove_prefix(text.size());
  return std::string(text);
}

}  // namespace game::CustomStringFormatter
