#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The encoding of texts and counts in the statistics file. The readers consume the front of `bytes`,
/// and throw `std::runtime_error` at anything truncated or malformed.
namespace game::CustomStringFormatter {

/// Seven bits a byte, lowest first; the top bit says that more follow.
void WriteNumber(std::string& bytes, uint32_t number);
uint32_t ReadNumber(std::string_view& bytes);

/// The length in bytes plus one, or 0 for no text at all; then the text in UTF-8.
void WriteString(std::string& bytes, std::optional<std::string_view> text);
std::optional<std::string> ReadString(std::string_view& bytes);

}  // namespace game::CustomStringFormatter
