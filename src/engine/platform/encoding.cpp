#include "engine/platform/encoding.h"

#include <fmt/format.h>
#include <md5.h>

#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

Md5Digest Md5(std::string_view bytes) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  Md5Digest digest;
  MD5Final(digest.data(), &context);
  return digest;
}

std::string ToHex(std::span<const std::uint8_t> bytes) { return fmt::format("{:02X}", fmt::join(bytes, "")); }

std::string ToBase64(std::string_view bytes) {
  std::string text;
  std::uint32_t bits = 0;
  int count = 0;
  for (const unsigned char byte : bytes) {
    bits = bits << 8 | byte;
    for (count += 8; count >= 6; count -= 6) text += kBase64Digits[bits >> (count - 6) & 63];
  }
  if (count > 0) text += kBase64Digits[bits << (6 - count) & 63];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

std::string FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  const bool whole = digits.size() % 4 == 0;
  for (int padding = 0; padding < 2 && digits.ends_with('='); ++padding) digits.pop_back();
  if (!whole || digits.find_first_not_of(kBase64Digits) != std::string::npos) {
    throw std::invalid_argument("The text is not valid Base64");
  }

  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char digit : digits) {
    bits = bits << 6 | kBase64Digits.find(digit);
    for (count += 6; count >= 8; count -= 8) bytes += static_cast<char>(bits >> (count - 8));
  }
  return bytes;
}

}  // namespace engine
