/*
 * Reads mods into one process-wide State and ties each mod's record, script and thumbnail together
 * by the mod's pointer. Switching a mod on turns the bytes held by its script into a loaded
 * library, hands the mod to ModificationManager for its OnLoad, and only then writes the new state
 * to disk. The lookups walk the script list either way, from a mod to its library or from a
 * library or class back to its mod.
 */
#include "mods/mod_loader.h"

#include <algorithm>

#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/render/pixmap.h"
#include "engine/render/text/utf8.h"
#include "mods/mod_assembly.h"
#include "mods/modification.h"

namespace game {
namespace {

namespace fs = std::filesystem;

/// Rich-text tags that could make a readme open links or pull in pictures and styles: each loses its name.
constexpr std::string_view kDisarmedTags[] = {"<page", "<link", "<font", "<sprite", "<style"};
constexpr float kThumbnailPixelsPerUnit = 256;

std::string Disarmed(std::string text) {
  for (const std::string_view tag : kDisarmedTags) {
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
      text.replace(at, tag.size(), "<");
  }
  return text;
}

}  // namespace

// The record joins the list last, so a failure on the way, even in reading the readme, leaves no
// half-read mod behind.
ModLoader::Mod ModLoader::LoadModAt(const fs::path& path) {
  LogInfo("Attempt load mod at {}", path.string());
  try {
    auto mod = std::make_shared<ModMetaData>(ModMetaData::Parse(ReadFile(path)));
    mod->MetaPath = path.string();
    mod->MetaLocation = path.parent_path().string();
    const fs::path readme = path.parent_path() / "README.txt";
    if (fs::exists(readme)) {
      if (fs::file_size(readme) > kLargestReadme)
        LogWarning("README.txt at '{}' exceeded the maximum filesize of 5 KB", readme.string());
      else
        mod->RichReadme = Disarmed(ReadFile(readme));
    }
    LoadedMods().push_back(mod);
    LogInfo("Loaded mod: {}", mod->Name);
    return mod;
  } catch (const std::exception& failure) {
    LogError("Failed to load mod at {}: {}", path.string(), failure.what());
    return nullptr;
  }
}

Asset<Sprite> ModLoader::GetThumbnail(const Mod& mod) {
  auto& thumbnails = Service<State>().thumbnails;
  // Only decoded pictures are kept, so a missing or unreadable thumbnail is looked for again on
  // each call.
  if (const auto known = thumbnails.find(mod.get()); known != thumbnails.end()) return known->second;
  try {
    // An absolute path on the right of "/" replaces everything to its left, which is why the check
    // below takes the joined path.
    const fs::path path = host::WorkingFolder() / mod->MetaLocation / mod->ThumbnailPath;
    // A path from a downloaded file that leads out of the "Mods" folder is as good as missing.
    if (!LiesInModFolder(path) || !fs::is_regular_file(path)) return nullptr;
    Asset<Sprite> sprite = LoadTexture(path, FilterMode::Bilinear);
    thumbnails[mod.get()] = sprite;
    return sprite;
  } catch (const std::exception& failure) {
    LogError("{}", failure.what());
    return nullptr;
  }
}

Asset<Sprite> ModLoader::LoadTexture(const fs::path& path, FilterMode filter) {
  const std::optional<Pixmap> picture = Pixmap::Decode(ReadFile(path));
  if (!picture) throw std::invalid_argument("Texture at " + path.string() + " cannot be loaded as a PNG");
  const Asset<Texture> texture = MakeAsset<Texture>(*picture);
  texture->filter = filter;
  texture->wrap = WrapMode::Clamp;
  return MakeAsset<Sprite>(texture, Vec2(0.5f), kThumbnailPixelsPerUnit);
}

void ModLoader::SetModActive(const Mod& mod, bool active) {
  if (mod->MetaLocation.empty()) throw std::invalid_argument(mod->Name + " is unloaded");
  // Set before InvokeOnLoad is called, because Invoke turns away an inactive mod.
  mod->Active = active;
  if (active) {
    // A switched-off mod's library waits as bytes until now, since loading it runs its code.
    if (const std::shared_ptr<ModScript> script = FindScript(mod); script && !script->LoadedAssembly) {
      try {
        LoadAssembly(*mod, *script);
      } catch (const std::exception& failure) {
        // As at the start: a refused library leaves the mod off, in memory only, with the reason on its
        // entry.
        mod->Active = false;
        mod->HasErrors = true;
        mod->Errors = failure.what();
        LogWarning("Could not load mod assembly {}:\n{}", mod->Name, failure.what());
        return;
      }
    }
    ModificationManager::InvokeOnLoad(mod);
  }
  // A failure to write this file reaches the caller, while one in the list of active mods below is
  // only logged.
  UpdateJSON(*mod);
  try {
    ModExtraMetadataLoader::StoreActive();
  } catch (const std::exception& failure) {
    LogError("Failed to sync extra meta data: {}", failure.what());
  }
}

void ModLoader::UpdateJSON(const ModMetaData& mod) {
  WriteFile(host::WorkingFolder() / mod.MetaPath, mod.ToJson());
}

std::shared_ptr<ModAssembly> ModLoader::GetModAssembly(const Mod& mod) {
  const std::shared_ptr<ModScript> script = FindScript(mod);
  return script ? script->LoadedAssembly : nullptr;
}

ModLoader::Mod ModLoader::GetModMetaFromAssembly(const ModAssembly* assembly) {
  // Without this check a null pointer would match the first script whose library is not loaded
  // yet.
  if (!assembly) return nullptr;
  for (const auto& [mod, script] : ModScripts())
    if (script->LoadedAssembly.get() == assembly) return mod;
  return nullptr;
}

ModLoader::Mod ModLoader::GetModMetaFromType(const TypeInfo& type) {
  for (const auto& [mod, script] : ModScripts())
    if (script->LoadedAssembly && script->LoadedAssembly->Defines(type)) return mod;
  return nullptr;
}

ModLoader::Mod ModLoader::GetModMetaFromType(const std::type_info& type) {
  for (const auto& [mod, script] : ModScripts())
    if (script->LoadedAssembly && script->LoadedAssembly->Defines(type)) return mod;
  return nullptr;
}

// Compares pointers, not contents: a second record read from the same file would find nothing.
std::shared_ptr<ModScript> ModLoader::FindScript(const Mod& mod) {
  for (const auto& [owner, script] : ModScripts())
    if (owner == mod) return script;
  return nullptr;
}

// Pass a pointer held outside both lists, since erasing moves their elements while `mod` is still
// being compared. Telling the listeners of ModListChanged is left to the caller.
void ModLoader::RemoveMod(const Mod& mod) {
  std::erase(LoadedMods(), mod);
  std::erase_if(ModScripts(), [&](const auto& entry) { return entry.first == mod; });
}

void ModLoader::LoadAssembly(const ModMetaData& mod, ModScript& script) {
  if (!script.AssemblyData) throw std::logic_error(mod.Name + " has no compiled library to load");
  script.LoadedAssembly = ModAssembly::Load(*script.AssemblyData, mod);
  // Dropped only once Load has returned, so a refused library can be tried again. After a success,
  // another call finds no bytes and throws the logic_error above.
  script.AssemblyData.reset();
}

fs::path ModExtraMetadataLoader::Path() { return host::WorkingFolder() / "externalactives"; }

std::string ModExtraMetadataLoader::Serialise(const std::vector<std::string>& identities) {
  std::string text;
  for (size_t i = 0; i < identities.size(); ++i) text += (i ? "\n" : "") + identities[i];
  return text;
}

void ModExtraMetadataLoader::StoreActive() {
  std::vector<std::string> identities;
  for (const ModLoader::Mod& mod : ModLoader::LoadedMods())
    if (mod->Active && !utf8::IsBlank(mod->UGCIdentity)) identities.push_back(mod->UGCIdentity);
  WriteFile(Path(), Serialise(identities));
}

// StoreActive creates a missing file at Path(), so `path` has to name that same file. The set
// loses the order of the lines and merges equal ones.
std::unordered_set<std::string> ModExtraMetadataLoader::Deserialise(const fs::path& path) {
  if (!fs::exists(path)) StoreActive();
  std::unordered_set<std::string> lines;
  const std::string text = ReadFile(path);
  // An empty file has no lines, and a final line break ends the last line rather than starting one.
  for (size_t start = 0; start < text.size();) {
    // Without a further line break `find` gives npos, which the minimum cuts to the text's length.
    // In "a\r\nb" the first line ends at 2 and loses its "\r"; the second runs from 3 to 4, and
    // start becomes 5, which ends the loop.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = std::string_view(text).substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace game
