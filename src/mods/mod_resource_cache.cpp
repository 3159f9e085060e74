/*
 * Keeps loaded resources in one map shared through `Service<State>`, keyed by file name and class.
 * Entries are added, looked up and removed by that pair, so both parts go into the hash.
 */
#include "mods/mod_resource_cache.h"

#include <functional>
#include <stdexcept>

namespace game {

size_t ModResourceCache::KeyHash::operator()(const Key& key) const noexcept {
  const size_t file = std::hash<std::string>{}(key.Filename);
  return file ^ (std::hash<std::type_index>{}(key.Type) + 0x9e3779b9 + (file << 6) + (file >> 2));
}

void ModResourceCache::Add(std::string_view key, std::shared_ptr<Resource> object) {
  if (!object) throw std::invalid_argument("A mod resource cannot be empty");
  // The class in the key is taken from the object, not from the caller's `T`, so a lookup must
  // name that exact class.
  const Resource& resource = *object;
  if (!Service<State>().cache.try_emplace({std::string(key), typeid(resource)}, std::move(object)).second)
    throw std::invalid_argument(fmt::format("\"{}\" is cached already", key));
}

void ModResourceCache::Remove(std::string_view key, std::type_index type) {
  Service<State>().cache.erase({std::string(key), type});
}

void ModResourceCache::Clean() { Service<State>().cache.clear(); }

size_t ModResourceCache::Count() { return Service<State>().cache.size(); }

}  // namespace game
