#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/prelude.h"

namespace engine {
class NativeLibrary;
}

namespace game {

struct ModMetaData;

/// A mod's library, loaded into the game: its entry points by class and name, and the classes it registered.
class ModAssembly {
 public:
  /// Loads the library from its bytes and registers its classes as the mod's. Throws std::exception, with a
  /// message for the mod's author, if the bytes are no library, it was built for another version of the
  /// game, or a class cannot be registered.
  static std::shared_ptr<ModAssembly> Load(std::string_view bytes, const ModMetaData& mod);

  /// Code of the program itself in a mod's place, with no library: how tests and benches take the road of a
  /// mod whose entry points are functions of their own.
  static std::shared_ptr<ModAssembly> FromProgram(
      std::string className, std::vector<std::pair<std::string, std::function<void()>>> operations);

  /// Whether the library has a class of that full name ("Mod.Mod").
  bool HasClass(std::string_view className) const;
  /// Null when the class has no such operation.
  using Operation = std::function<void()>;
  Operation FindOperation(std::string_view className, std::string_view operation) const;

  std::span<const TypeInfo* const> Classes() const { return classes; }
  bool Defines(const TypeInfo& type) const;
  /// Whether a C++ class of the library's own, such as a mod's liquid, is this one: by where its type
  /// information lies.
  bool Defines(const std::type_info& type) const;

 private:
  static std::shared_ptr<ModAssembly> LoadAnew(std::string_view bytes, const ModMetaData& mod);

  struct EntryPoint {
    std::string className;
    std::string operation;
    Operation function;
  };

  std::shared_ptr<engine::NativeLibrary> library;
  std::vector<EntryPoint> entryPoints;
  std::vector<const TypeInfo*> classes;
};

}  // namespace game
