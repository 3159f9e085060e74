#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "core/prelude.h"

namespace game {

/// The pictures that mods have loaded from their folders, so that each file is decoded once per sandbox
/// however many items use it. The hub empties it as each sandbox begins.
class ModResourceCache {
 public:
  /// A file, and the class of what was made of it: a sprite and a texture of one file are apart.
  struct Key {
    std::string Filename;
    std::type_index Type;

    bool operator==(const Key&) const = default;
  };

  /// None unless a `T` was kept for the file.
  template <class T>
  static Asset<T> TryGet(std::string_view key) {
    const auto& cache = Service<State>().cache;
    const auto found = cache.find({std::string(key), typeid(T)});
    return found == cache.end() ? nullptr : Asset<T>(found->second);
  }
  /// Under the object's own class. Throws if that is kept already: look first.
  template <class T>
  static void Cache(std::string_view key, const Asset<T>& object) {
    Add(key, object.Shared());
  }
  /// Does nothing if there is no such entry.
  template <class T>
  static void Remove(std::string_view key) {
    Remove(key, typeid(T));
  }
  static void Remove(std::string_view key, std::type_index type);
  /// Forgets everything; what was handed out stays good.
  static void Clean();
  static size_t Count();

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const noexcept;
  };
  struct State {
    std::unordered_map<Key, std::shared_ptr<Resource>, KeyHash> cache;
  };

  static void Add(std::string_view key, std::shared_ptr<Resource> object);
};

}  // namespace game
