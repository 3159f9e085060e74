/*
 * Decodes picture files into textures and sprites, and checks a thumbnail by its file type,
 * extension and size without decoding it. LoadSprite goes through LoadTexture, so both fail alike:
 * an unreadable file gives null, undecodable bytes throw.
 */
#include "core/utils/images.h"

#include "engine/platform/files.h"
#include "engine/render/text/utf8.h"

namespace game::Utils {

Asset<Texture> LoadTexture(const std::filesystem::path& path, FilterMode filter) {
  std::string bytes;
  try {
    bytes = ReadFile(path);
  } catch (const std::exception& error) {
    LogError("{}", error.what());
    return nullptr;
  }
  const std::optional<Pixmap> picture = Pixmap::Decode(bytes);
  if (!picture) throw std::runtime_error("Texture at " + path.string() + " cannot be loaded as a PNG");
  Asset<Texture> texture = MakeAsset<Texture>(*picture);
  texture->filter = filter;
  return texture;
}

Asset<Sprite> LoadSprite(const std::filesystem::path& path, FilterMode filter, float pixelsPerUnit) {
  const Asset<Texture> texture = LoadTexture(path, filter);
  // LoadTexture has already logged a failed read, so the null is only passed on.
  return texture ? MakeAsset<Sprite>(texture, Vec2(0.5f), pixelsPerUnit) : nullptr;
}

void AssertValidThumbnail(const std::filesystem::path& path) {
  constexpr uintmax_t kMaxBytes = 1'000'000;
  // Comes first because file_size below would raise its own error for a missing path.
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("Thumbnail file cannot be found");
  const std::string extension = path.extension().string();
  // Compared in lower case, so ".PNG" passes, while the message quotes the extension as written.
  if (const std::string lower = utf8::ToLower(extension); lower != ".jpg" && lower != ".png")
    throw std::runtime_error("Thumbnail extension (\"" + extension +
                             "\") is invalid: only jpg and png are allowed");
  if (std::filesystem::file_size(path) > kMaxBytes)
    throw std::runtime_error("Thumbnail exceeds 1 MB. Please compress or resize the image.");
}

}  // namespace game::Utils
