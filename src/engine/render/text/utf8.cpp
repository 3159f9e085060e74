/*
 * Wraps utf8proc so that malformed bytes become U+FFFD instead of errors. `Decode`, `Trim` and the
 * case mappings walk the text with `Pop`, and whatever builds UTF-8 one character at a time goes
 * through `Append`.
 */
#include "engine/render/text/utf8.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace engine::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

const utf8proc_uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

void Append(std::string& text, char32_t character) {
  // Surrogates and values above U+10FFFF have no UTF-8 form. With them replaced, four bytes are
  // enough for any character.
  if (!utf8proc_codepoint_valid(character)) character = kReplacement;
  utf8proc_uint8_t bytes[4];
  text.append(reinterpret_cast<const char*>(bytes), utf8proc_encode_char(character, bytes));
}

std::string MapCharacters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) Append(result, map(Pop(text)));
  return result;
}

}  // namespace

char32_t Pop(std::string_view& text) {
  utf8proc_int32_t character = 0;
  const auto length = utf8proc_iterate(Bytes(text), text.size(), &character);
  // A malformed sequence loses one byte at a time, so a loop over `Pop` ends and finds the next
  // good character. The cut-off sequence E2 82 gives two replacements.
  text.remove_prefix(length > 0 ? length : 1);
  return length > 0 ? character : kReplacement;
}

std::u32string Decode(std::string_view text) {
  std::u32string result;
  while (!text.empty()) result += Pop(text);
  return result;
}

std::string Encode(std::u32string_view text) {
  std::string result;
  for (char32_t character : text) Append(result, character);
  return result;
}

bool IsValid(std::string_view text) {
  while (!text.empty()) {
    utf8proc_int32_t character = 0;
    const auto length = utf8proc_iterate(Bytes(text), text.size(), &character);
    // Does not use `Pop`, whose U+FFFD could also be a character that really stands in the text.
    if (length <= 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string ToUpper(std::string_view text) { return MapCharacters(text, utf8proc_toupper); }

std::string ToLower(std::string_view text) { return MapCharacters(text, utf8proc_tolower); }

std::string Normalize(std::string_view text) {
  // `utf8proc_map` refuses malformed input, so the round trip first puts U+FFFD in its place.
  std::string valid = Encode(Decode(text));
  utf8proc_uint8_t* composed = nullptr;
  const auto length = utf8proc_map(Bytes(valid), valid.size(), &composed,
                                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // utf8proc allocates the result with `malloc`, so it has to go back through `free`. On failure
  // the pointer stays null, which `free` accepts.
  const std::unique_ptr<void, void (*)(void*)> owner(composed, std::free);
  return length < 0 ? valid : std::string(reinterpret_cast<const char*>(composed), length);
}

bool IsWhiteSpace(char32_t character) {
  if (character <= 0x85)
    return character == ' ' || (character >= '\t' && character <= '\r') || character == 0x85;
  // The space categories include the no-break space U+00A0. The control characters tested above
  // are in none of them, which is why they are named one by one.
  const auto category = utf8proc_category(character);
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP;
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// Notes where the first visible character begins and where the latest one ends. For "  a b " these
// are bytes 2 and 5, which gives "a b". Nothing is copied, so the result lives only as long as the
// text's storage.
std::string_view Trim(std::string_view text) {
  const char* begin = nullptr;
  const char* end = nullptr;
  while (!text.empty()) {
    const char* at = text.data();
    if (IsWhiteSpace(Pop(text))) continue;
    if (!begin) begin = at;
    end = text.data();
  }
  // Without a visible character `text` has been used up by now, so it is the empty view that
  // `IsBlank` looks for.
  return begin ? std::string_view(begin, end) : text;
}

}  // namespace engine::utf8
