#pragma once

#include <string>
#include <string_view>

/// Every `std::string` in the game holds UTF-8. These helpers accept any bytes: what is malformed
/// reads as U+FFFD.
namespace engine::utf8 {

/// Removes the first character from `text`, which must not be empty, and returns it.
char32_t Pop(std::string_view& text);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
bool IsValid(std::string_view text);

/// Character by character, the same in every locale.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
/// Unicode normalisation form C.
std::string Normalize(std::string_view text);

bool IsWhiteSpace(char32_t character);
/// True for empty text and for text of white space only.
bool IsBlank(std::string_view text);
/// The part of `text` between its leading and trailing white space.
std::string_view Trim(std::string_view text);

}  // namespace engine::utf8
