/*
 * Computes MD5 digests of raw bytes, files and text, where text is first reduced to ASCII.
 */
#include "core/utils/digests.h"

#include "engine/platform/files.h"
#include "engine/render/text/utf8.h"

namespace game::Utils {

using namespace engine;

Md5Digest GetMD5(std::span<const std::byte> bytes) {
  return Md5({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

Md5Digest GetMD5(std::string_view text) {
  std::string ascii;
  for (const char32_t character : utf8::Decode(text))
    ascii.append(character > 0xffff ? 2 : 1, character < 0x80 ? static_cast<char>(character) : '?');
  return Md5(ascii);
}

std::string GetMD5AsString(std::string_view text) { return ToHex(GetMD5(text)); }
Md5Digest GetMD5ForFile(const std::filesystem::path& path) { return Md5(ReadFile(path)); }

}  // namespace game::Utils
