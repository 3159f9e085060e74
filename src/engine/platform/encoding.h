#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest Md5(std::string_view bytes);

/// Two upper-case digits a byte.
std::string ToHex(std::span<const std::uint8_t> bytes);

std::string ToBase64(std::string_view bytes);
/// Skips white space. Throws std::invalid_argument for anything but padded, standard Base64.
std::string FromBase64(std::string_view text);

}  // namespace engine
