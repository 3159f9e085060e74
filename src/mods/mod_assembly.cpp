/*
 * Turns the bytes of a mod's compiled library into a ModAssembly that can be asked for entry
 * points and classes by name. Load answers from a process-wide table where it can; otherwise
 * LoadAnew checks the raw bytes, loads the library, reads its export table and registers its
 * classes. The order matters: the stamp is looked for in the bytes before loading, because loading
 * already runs the library's initialisers. Class names are compared in dotted form, so C++ names
 * go through DottedName first.
 */
#include "mods/mod_assembly.h"

#include <algorithm>
#include <map>

#include "engine/platform/encoding.h"
#include "engine/platform/library.h"
#include "mods/build_stamp.h"
#include "mods/mod_exports.h"
#include "mods/mod_loader.h"

namespace game {
namespace {

// Its presence without a full match separates a library from another build from a file that
// carries no stamp, which get different messages.
constexpr std::string_view kStampMark = "ragmire-build-stamp:";

/// "Mod::Mod" as "mod.json" names it: "Mod.Mod".
std::string DottedName(std::string_view name) {
  std::string dotted;
  for (size_t i = 0; i < name.size(); ++i) {
    // On the last character substr yields one character, which cannot equal "::", so no bounds
    // check is needed. A single colon is copied as it is.
    if (name.substr(i, 2) == "::") {
      dotted += '.';
      ++i;
    } else {
      dotted += name[i];
    }
  }
  return dotted;
}

/// Before any of its code runs, since even its initialisers may expect other headers than ours.
void CheckStampOf(std::string_view bytes, const std::string& name) {
  bool marked = false;
  for (size_t at = bytes.find(kStampMark); at != std::string_view::npos;
       at = bytes.find(kStampMark, at + 1)) {
    // The mark may occur more than once in the file, so a mismatch only sets the flag and the
    // search goes on; one full match anywhere is enough.
    if (bytes.substr(at, std::string_view(kBuildStamp).size()) == kBuildStamp) return;
    marked = true;
  }
  throw std::runtime_error(marked ? name + " was built for another version of the game: build it again"
                                  : name + " is no mod library: it has no build stamp");
}

}  // namespace

std::shared_ptr<ModAssembly> ModAssembly::Load(std::string_view bytes, const ModMetaData& mod) {
  // Libraries are never unloaded, and their classes stay registered: the same library of the same mod,
  // loaded again when the game starts afresh in one process, is the one loaded before.
  static auto& loaded = *new std::map<std::pair<std::string, std::string>, std::shared_ptr<ModAssembly>>;
  // The digest makes changed bytes a new entry, and the name keeps two mods with identical
  // libraries apart, since classes are registered under the mod's name.
  const std::pair key(mod.GetUniqueName(), ToHex(Md5(bytes)));
  if (const auto known = loaded.find(key); known != loaded.end()) return known->second;
  std::shared_ptr<ModAssembly> assembly = LoadAnew(bytes, mod);
  // Reached only when LoadAnew did not throw, so a failed load is not remembered and the next call
  // tries again.
  loaded.emplace(key, assembly);
  return assembly;
}

std::shared_ptr<ModAssembly> ModAssembly::LoadAnew(std::string_view bytes, const ModMetaData& mod) {
  const std::string name = ModLoader::GetOutputAssemblyPath(mod).filename().string();
  // The literal is in two pieces because E is a hex digit: in one piece the escape would swallow
  // it.
  if (!bytes.starts_with("\x7f"
                         "ELF"))
    throw engine::LibraryError(name + " is no shared library");
  CheckStampOf(bytes, name);

  auto assembly = std::make_shared<ModAssembly>();
  assembly->library = engine::NativeLibrary::Load(bytes, name);
  const ModExports* exports = assembly->library->Get<const ModExports*()>("RagmireModExports")();
  // The search through the bytes showed only that the stamp occurs somewhere; this compares the
  // one the export table itself reports, before its arrays are read.
  if (!exports || !exports->buildStamp || std::string_view(exports->buildStamp) != kBuildStamp)
    throw std::runtime_error(name + " was built for another version of the game: build it again");

  // Entries without a function are dropped, so an empty result from FindOperation means that there
  // is nothing to call.
  for (const ModEntryPoint& entry : std::span(exports->entryPoints, exports->entryPointCount))
    if (entry.function)
      assembly->entryPoints.push_back({DottedName(entry.className), entry.operation, entry.function});
  std::vector<TypeDescription> descriptions;
  for (const TypeDescription* description : std::span(exports->classes, exports->classCount))
    descriptions.push_back(*description);
  const std::vector<const TypeInfo*> registered = RegisterTypes(descriptions, mod.GetUniqueName());
  assembly->classes.assign(registered.begin(), registered.end());
  return assembly;
}

std::shared_ptr<ModAssembly> ModAssembly::FromProgram(
    std::string className, std::vector<std::pair<std::string, std::function<void()>>> operations) {
  // The library stays null and the class list empty, so both forms of Defines answer false. The
  // class name is stored unchanged and must already be dotted.
  auto assembly = std::make_shared<ModAssembly>();
  for (auto& [name, function] : operations)
    assembly->entryPoints.push_back({className, name, std::move(function)});
  return assembly;
}

bool ModAssembly::HasClass(std::string_view className) const {
  return std::ranges::any_of(entryPoints,
                             [&](const EntryPoint& entry) { return entry.className == className; }) ||
         std::ranges::any_of(classes,
                             [&](const TypeInfo* type) { return DottedName(type->fullName) == className; });
}

ModAssembly::Operation ModAssembly::FindOperation(std::string_view className,
                                                  std::string_view operation) const {
  // The first match wins if a class and operation are listed twice.
  for (const EntryPoint& entry : entryPoints)
    if (entry.className == className && entry.operation == operation) return entry.function;
  return nullptr;
}

// Compares addresses, not names: a type of the same name registered by another mod is not this
// one's.
bool ModAssembly::Defines(const TypeInfo& type) const {
  return std::ranges::find(classes, &type) != classes.end();
}

bool ModAssembly::Defines(const std::type_info& type) const { return library && library->Contains(&type); }

}  // namespace game
