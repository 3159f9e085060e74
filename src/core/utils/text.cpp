#include "core/utils/text.h"

#include <fmt/format.h>
#include <strings.h>

#include "engine/render/text/utf8.h"

namespace game {

std::string Utils::GetFormattedByteString(uint64_t bytes) {
  for (const char* unit : {" B", " kB", " MB"}) {
    if (bytes < 1000) return std::to_string(bytes) + unit;
    bytes /= 1000;
  }
  return std::to_string(bytes) + " GB";
}

std::string Utils::EscapeRichText(std::string_view text) {
  if (engine::utf8::IsBlank(text)) return "";
  // The word is dropped as soon as it is complete, so that dropping one cannot join the halves of another.
  constexpr std::string_view kWord = "noparse";
  std::string plain;
  for (char character : text) {
    plain += character;
    if (plain.size() >= kWord.size() && strcasecmp(&plain[plain.size() - kWord.size()], kWord.data()) == 0)
      plain.resize(plain.size() - kWord.size());
  }
  return "<noparse>" + plain + "</noparse>";
}

}  // namespace game
