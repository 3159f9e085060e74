// The names and the digest of a mod's files. The game and the mod build program share this file, so that
// both name and check a compiled mod alike.
#include <filesystem>
#include <system_error>

#include "core/utils/digests.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/render/text/utf8.h"
#include "mods/mod_loader.h"
#include "mods/mod_paths.h"

namespace game {

namespace fs = std::filesystem;

namespace {

/// The text as ASCII bytes: each character outside ASCII becomes one "?", and one beyond the basic
/// multilingual plane two, as a text of 16-bit units has it.
std::string Ascii(std::string_view text) {
  std::string bytes;
  for (const char32_t character : engine::utf8::Decode(text)) {
    if (character < 0x80)
      bytes += static_cast<char>(character);
    else
      bytes.append(character > 0xFFFF ? 2 : 1, '?');
  }
  return bytes;
}

}  // namespace

std::string ModLoader::AlphaNumeric(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter || (c >= '0' && c <= '9') || c == ' ' || c == '-') kept += c;
  }
  return kept;
}

fs::path ModLoader::ModFolderPath() { return (host::WorkingFolder() / ModFolder).lexically_normal(); }

bool ModLoader::LiesInModFolder(const fs::path& path) {
  // The same test as the one for the JSON files that mods read and write.
  const fs::path folder = ModFolderPath();
  return LiesInside(folder, ResolveAgainst(folder, path));
}

std::vector<fs::path> ModLoader::GetModSourcePaths(const ModMetaData& mod) {
  std::vector<fs::path> paths;
  const fs::path folder = mod.MetaLocation;
  for (const std::string& script : mod.Scripts)
    paths.push_back(fs::absolute(host::WorkingFolder() / folder / script));
  return paths;
}

std::string ModLoader::GetModAssemblyMeta(const ModMetaData& mod) {
  std::string digest;
  const auto append = [&](const Md5Digest& hash) {
    digest.append(reinterpret_cast<const char*>(hash.data()), hash.size());
  };
  for (const fs::path& source : GetModSourcePaths(mod)) {
    // A file outside the "Mods" folder counts as missing: its name came from a downloaded file.
    if (!LiesInModFolder(source)) continue;
    std::error_code failure;
    if (!fs::is_regular_file(source, failure)) continue;
    append(Utils::GetMD5ForFile(source));
  }
  append(Utils::GetMD5(Ascii(mod.ModVersion)));
  append(Utils::GetMD5(Ascii(mod.GameVersion)));
  return digest;
}

fs::path ModLoader::GetOutputAssemblyPath(const ModMetaData& mod) {
  return fs::absolute(host::WorkingFolder() / CompiledAssemblyFolder) /
         (AlphaNumeric(mod.GetUniqueName()) + ".dll");
}

fs::path ModLoader::GetAssemblyMetaPath(const ModMetaData& mod) {
  fs::path path = GetOutputAssemblyPath(mod);
  return path.replace_extension(".meta");
}

}  // namespace game
