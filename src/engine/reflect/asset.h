#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/type_slot.h"

namespace engine {

/// The base of shared data: sprites, clips, templates, material profiles. Describe a class with
/// `ASSET` and content can define one: `{"Sounds/Click": {"$type": "AudioClip", "file": "click.wav"}}`.
class Resource : public std::enable_shared_from_this<Resource> {
 public:
  virtual ~Resource() = default;

  /// After its members were read. The assets it refers to are loaded, unless they refer back to it.
  /// Leave heavy work, such as decoding a file, to the first use.
  virtual void OnLoaded() {}

  std::string name;          // the last part of its path
  std::string resourcePath;  // empty for one made at run time
};

/// A member that names a file beside the definition. It is read as a path that can be opened.
struct FilePath {
  std::string path;
};

/// A file of the game's data, read as text.
class TextAsset : public Resource {
 public:
  FilePath file;

  /// Reads the file; throws `ContentError` if it cannot.
  std::string Text() const;
};

/// Broken content. The message names the file and the place in it.
class ContentError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

namespace detail {
[[noreturn]] void ThrowMissingAsset(const std::type_info& type);
}

/// A shared reference to a resource. Using an empty one throws. Keep none in a static.
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::nullptr_t) {}
  /// `resource` must be a `T`.
  explicit Asset(std::shared_ptr<Resource> resource) : resource(std::move(resource)) {}
  /// Another reference to a loaded or made resource.
  explicit Asset(T* shared) : resource(shared ? shared->shared_from_this() : nullptr) {}
  template <class U>
  requires(!std::same_as<U, T> && std::derived_from<U, T>) Asset(const Asset<U>& other)
      : resource(other.Shared()) {}

  T* Get() const { return static_cast<T*>(resource.get()); }
  T& operator*() const {
    if (!resource) [[unlikely]]
      detail::ThrowMissingAsset(typeid(T));
    return *Get();
  }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return resource != nullptr; }
  const std::shared_ptr<Resource>& Shared() const { return resource; }
  bool operator==(const Asset&) const = default;

 private:
  std::shared_ptr<Resource> resource;
};

/// A resource that lives for as long as something refers to it.
template <class T, class... Args>
Asset<T> MakeAsset(Args&&... args) {
  return Asset<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

/// Reads the definitions in every ".json" file below `folder`. Broken files are logged and skipped.
void MountResources(const std::string& folder);
/// The paths below a folder such as "Calibers" (all for ""), in alphabetical order.
std::vector<std::string> ResourcePaths(std::string_view folder = "");

std::shared_ptr<Resource> LoadResource(std::string_view path, const TypeInfo& type);
std::vector<std::shared_ptr<Resource>> LoadResources(std::string_view folder, const TypeInfo& type);

/// The resource at a path such as "Materials/Rope", loaded once for the whole run. Empty if there
/// is no `T` there; throws `ContentError` if its definition is broken.
template <class T>
Asset<T> Load(std::string_view path) {
  return Asset<T>(LoadResource(path, TypeOfClass<T>()));
}

/// Every `T` below a folder, in alphabetical order.
template <class T>
std::vector<Asset<T>> LoadAll(std::string_view folder) {
  std::vector<Asset<T>> assets;
  for (auto& resource : LoadResources(folder, TypeOfClass<T>())) assets.emplace_back(std::move(resource));
  return assets;
}

}  // namespace engine

template <class T>
struct std::hash<engine::Asset<T>> {
  size_t operator()(const engine::Asset<T>& asset) const noexcept {
    return std::hash<const void*>{}(asset.Shared().get());
  }
};
