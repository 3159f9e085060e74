/*
 * Indexes the resources defined in JSON files by path and builds each one when it is first asked
 * for. MountResources parses the files into library entries; LoadResource then finds an entry,
 * settles its type, reads its members and keeps the object, so that later loads share it. A
 * definition may extend another, from which it takes its type, if it states none, and its members.
 * MakeResource goes through the same steps for JSON handed to it, but gives a new object each time
 * and stores nothing.
 */
#include "engine/reflect/asset.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/base/service.h"
#include "engine/platform/log.h"
#include "engine/reflect/definition.h"
#include "engine/reflect/describe.h"
#include "engine/scene/prefab.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kDeepestExtension = 32;

struct Entry {
  Definition definition;
  const TypeInfo* type = nullptr;
  std::shared_ptr<Resource> resource;
};

struct Library {
  // Resources may refer to one another in a ring, which would keep them all alive.
  ~Library() {
    for (auto& [path, entry] : entries) {
      // A loaded entry has its type as well, since LoadResource settles it first. Giving the
      // fields fresh values drops the references they held, which breaks the rings.
      if (!entry.resource) continue;
      for (const Member& member : entry.type->members)
        if (member.IsField() && member.persistence != Persistence::Runtime && member.type->IsValue())
          member.Set(entry.resource.get(), Value(*member.type));
    }
  }

  // A deque does not move its elements as it grows, so references into files already parsed stay
  // valid while more are mounted.
  std::deque<Json> files;
  // The order serves the search by prefix, and the transparent comparison allows lookups by
  // string_view. Entries do not move when others are added, so pointers from FindDefinition hold.
  std::map<std::string, Entry, std::less<>> entries;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw ContentError("cannot read " + path.string());
  std::ostringstream text;
  text << stream.rdbuf();
  return std::move(text).str();
}

void MountFile(const fs::path& path, const std::string& file) {
  Library& library = Service<Library>();
  // The last two arguments make syntax errors throw and let the files contain comments.
  const Json& json = library.files.emplace_back(Json::parse(ReadFile(path), nullptr, true, true));
  if (!json.is_object()) throw ContentError("expected an object of resources by path");
  for (const auto& [key, value] : json.items()) {
    const auto [entry, added] =
        library.entries.try_emplace(key, Entry{{value, key, file, path.parent_path()}});
    // The first definition of a path stays; the later one is only reported.
    if (!added) LogError("{}: {} > is also defined in {}", file, key, entry->second.definition.file);
  }
}

/// The definition that `json` extends, or null.
const Definition* Extended(const Json& json, int depth) {
  if (!json.is_object()) throw ContentError("expected an object");
  const auto path = json.find("extends");
  if (path == json.end()) return nullptr;
  const Definition* base = path->is_string() ? FindDefinition(path->get_ref<const std::string&>()) : nullptr;
  if (!base) throw ContentError("extends > there is no resource " + path->dump());
  // A ring of extensions has no end, so it is found by counting. Depth starts at 0: a chain of 33
  // links passes and the 34th throws.
  if (depth > kDeepestExtension) throw ContentError("extends itself");
  return base;
}

// A type stated by the definition itself wins, then the nearest one up the chain. `unstated`
// counts only when `json` neither names a type nor extends anything; a chain that ends without a
// type gives a Prefab.
const TypeInfo& DefinedType(const Json& json, const TypeInfo& unstated, int depth = 0) {
  const Definition* base = Extended(json, depth);
  const auto name = json.find("$type");
  if (name == json.end()) return base ? DefinedType(base->json, TypeOf<Prefab>(), depth + 1) : unstated;
  const TypeInfo* type = name->is_string() ? FindType(name->get_ref<const std::string&>()) : nullptr;
  if (!type || type->kind != TypeKind::Resource) throw ContentError("there is no asset type " + name->dump());
  return *type;
}

// Settled on first use rather than when mounting, as the definition it extends may be in a file
// mounted later. If this throws, the type stays null and the next call tries again.
const TypeInfo& TypeOfEntry(Entry& entry) {
  if (!entry.type)
    Within(entry.definition.Place(),
           [&] { entry.type = &DefinedType(entry.definition.json, TypeOf<Prefab>()); });
  return *entry.type;
}

std::shared_ptr<Resource> Construct(const TypeInfo& type) {
  if (!type.construct) throw ContentError(type.name + " cannot be defined in content");
  void* memory = ::operator new(type.size);
  type.construct(memory);
  // The cast from raw memory holds only if Resource lies at the very start of the constructed
  // type.
  return std::shared_ptr<Resource>(static_cast<Resource*>(memory));
}

void ReadDefinition(const Json& json, const TypeInfo& type, Resource& resource, const JsonSource& source,
                    int depth = 0) {
  // The base is read first and the definition's own JSON last, over it: if A extends B and B
  // extends C, the order is C, B, A. Each is read with the folder of its own definition.
  if (const Definition* base = Extended(json, depth))
    Within(base->Place(), [&] { ReadDefinition(base->json, type, resource, {base->folder}, depth + 1); });
  ReadJson(json, type, &resource, source);
}

const std::shared_ptr<Resource>& LoadEntry(Entry& entry) {
  // In a ring of references this may return a resource that is still being read.
  if (entry.resource) return entry.resource;
  const Definition& definition = entry.definition;
  try {
    Within(definition.Place(), [&] {
      // Published before it is read, so that what it refers to may refer back to it.
      entry.resource = Construct(*entry.type);
      entry.resource->resourcePath = definition.path;
      // "enemies/boss/Ogre" gives "Ogre". Without a slash, npos + 1 wraps to 0 and the whole path
      // is the name.
      entry.resource->name = definition.path.substr(definition.path.rfind('/') + 1);
      ReadDefinition(definition.json, *entry.type, *entry.resource, {definition.folder});
      entry.resource->OnLoaded();
    });
  } catch (...) {
    // A half-read resource must not be handed out by later loads, which start afresh instead.
    entry.resource.reset();
    throw;
  }
  return entry.resource;
}

}  // namespace

STRUCT(FilePath) { type.Authored(FIELDS(path)); }
ASSET(Resource) { type.Runtime(FIELDS(name, resourcePath)); }
ASSET(TextAsset) { type.Authored(FIELDS(file)); }

// Reads the file anew on each call, and throws if it cannot be opened.
std::string TextAsset::Text() const { return ReadFile(file.path); }

void detail::ThrowMissingAsset(const std::type_info& type) {
  throw std::runtime_error("Use of a missing " + ReadableName(type));
}

void MountResources(const std::string& folder) {
  // Sorted, so that which of two definitions of a path wins does not depend on the order in which
  // the system lists files.
  std::set<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
    if (entry.path().extension() == ".json") files.insert(entry.path());
  if (error) LogError("Cannot read the data in {}: {}", folder, error.message());

  for (const fs::path& path : files) {
    const std::string file = path.lexically_relative(folder);
    // A broken file is logged and the rest are still mounted.
    try {
      MountFile(path, file);
    } catch (const std::exception& failure) {
      LogError("{}: {}", file, failure.what());
    }
  }
}

const Definition* FindDefinition(std::string_view path) {
  const auto& entries = Service<Library>().entries;
  const auto found = entries.find(path);
  return found != entries.end() ? &found->second.definition : nullptr;
}

std::vector<std::string> ResourcePathsStartingWith(std::string_view prefix) {
  const auto& entries = Service<Library>().entries;
  std::vector<std::string> paths;
  // Paths with the same prefix stand together in the sorted map, so the walk ends at the first one
  // without it.
  for (auto it = entries.lower_bound(prefix); it != entries.end() && it->first.starts_with(prefix); ++it)
    paths.push_back(it->first);
  return paths;
}

std::vector<std::string> ResourcePaths(std::string_view folder) {
  // The slash keeps "ui" from matching "uikit/Button". An empty folder gives an empty prefix,
  // which matches every path.
  return ResourcePathsStartingWith(std::string(folder) +
                                   (folder.empty() || folder.ends_with('/') ? "" : "/"));
}

std::shared_ptr<Resource> LoadResource(std::string_view path, const TypeInfo& type) {
  auto& entries = Service<Library>().entries;
  const auto found = entries.find(path);
  // An unknown path and a resource of another type both give null, whereas a faulty definition
  // throws.
  if (found == entries.end() || !TypeOfEntry(found->second).IsA(type)) return nullptr;
  return LoadEntry(found->second);
}

std::vector<std::shared_ptr<Resource>> LoadResources(std::string_view folder, const TypeInfo& type) {
  std::vector<std::shared_ptr<Resource>> resources;
  for (const std::string& path : ResourcePaths(folder))
    if (auto resource = LoadResource(path, type)) resources.push_back(std::move(resource));
  return resources;
}

std::shared_ptr<Resource> MakeResource(const Json& json, const TypeInfo& expected, const JsonSource& source) {
  const TypeInfo& type = DefinedType(json, expected);
  // The JSON may name a more derived type than the expected one, but not an unrelated one.
  if (!type.IsA(expected)) throw ContentError("expected a " + expected.name);
  std::shared_ptr<Resource> resource = Construct(type);
  ReadDefinition(json, type, *resource, {source.folder});
  resource->OnLoaded();
  return resource;
}

}  // namespace engine
