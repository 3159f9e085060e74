#pragma once

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/descriptor.h"

namespace engine {

/// Why a library could not be loaded, or lacks a symbol.
class LibraryError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

/// Native code loaded into the running program from the bytes of a shared object. It stays loaded until
/// the process ends, since its code may be anywhere on the stack or in the scene: there is no unloading.
///
/// Each load is a new library, even of the same bytes: the system's loader knows libraries by path, so the
/// bytes go to a memory file of their own, which stays open so that its path is never reused. Undefined
/// symbols of the library resolve against the program, which exports its own.
class NativeLibrary {
 public:
  /// Runs the library's initialisers. `name` is only for messages. Throws `LibraryError` for bytes that
  /// are no shared object for this machine, or whose symbols the program cannot resolve.
  static std::shared_ptr<NativeLibrary> Load(std::string_view bytes, std::string_view name);

  NativeLibrary(const NativeLibrary&) = delete;
  NativeLibrary& operator=(const NativeLibrary&) = delete;

  const std::string& Name() const { return name; }

  /// The address of an exported symbol, or null.
  void* Find(const char* symbol) const;
  /// Whether the address lies in this library's code or data, such as a class's type information.
  bool Contains(const void* address) const;
  /// The same, as a function. Throws `LibraryError` if there is none.
  template <class Function>
  Function* Get(const char* symbol) const {
    if (void* found = Find(symbol)) return reinterpret_cast<Function*>(found);
    throw LibraryError(fmt::format("{} has no symbol {}", name, symbol));
  }

 private:
  NativeLibrary(std::string name, std::string path, Descriptor file, void* handle)
      : name(std::move(name)), path(std::move(path)), file(std::move(file)), handle(handle) {}

  std::string name;
  std::string path;
  Descriptor file;
  void* handle;
};

}  // namespace engine
