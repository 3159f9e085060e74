#pragma once

// What a mod's library hands the game. A mod includes this (through "mods/mod.h") and ends one of its
// source files with `MOD_EXPORTS`:
//
//     namespace Mod {
//     struct Mod {
//       static void Main();
//       static void OnLoad();
//     };
//     }  // namespace Mod
//
//     MOD_COMPONENT(Spinner) { type.Saved(FIELDS(Speed)); }
//
//     MOD_EXPORTS(Mod::Mod, (Main, OnLoad), (Spinner))
//
// The game looks up the entry class named in "mod.json" ("Mod.Mod") among the entry points, and registers
// the listed component classes when it loads the library. Nothing is registered from a static initialiser:
// loading a library is not yet using it.

#include <cstddef>
#include <vector>

#include "engine/reflect/describe.h"
#include "mods/build_stamp.h"

namespace game {

/// A public static operation of a mod's class, without parameters.
struct ModEntryPoint {
  const char* className;  // as the source spells it: "Mod::Mod"
  const char* operation;  // "Main"
  void (*function)();
};

struct ModExports {
  /// `kBuildStamp` of the game the library was built against.
  const char* buildStamp;
  const ModEntryPoint* entryPoints;
  size_t entryPointCount;
  const engine::TypeDescription* const* classes;
  size_t classCount;
};

}  // namespace game

/// Each mod's library defines this one function.
extern "C" const game::ModExports* RagmireModExports();

/// Describes a mod's component class as `COMPONENT` does, for `MOD_EXPORTS` to hand over. A class that is
/// described in another file of the mod is declared where `MOD_EXPORTS` can see it, with
/// `MOD_COMPONENT_DECLARATION`.
#define MOD_COMPONENT(Type) DESCRIBED_COMPONENT(Type)
#define MOD_COMPONENT_DECLARATION(Type) const ::engine::TypeDescription& DescriptionOf(Type*)

/// The entry class, its entry points in parentheses, and the component classes in parentheses.
#define MOD_EXPORTS(EntryClass, Operations, Classes)                                                     \
  extern "C" const ::game::ModExports* RagmireModExports() {                                             \
    using RagmireEntryClass = EntryClass;                                                                \
    static constexpr const char* kRagmireEntryClass = #EntryClass;                                       \
    static const std::vector<::game::ModEntryPoint> entryPoints{                                         \
        RAGMIRE_EACH(RAGMIRE_MOD_ENTRY_POINT, RAGMIRE_MOD_UNWRAP Operations)};                           \
    static const std::vector<const ::engine::TypeDescription*> classes{                                  \
        RAGMIRE_EACH(RAGMIRE_MOD_CLASS, RAGMIRE_MOD_UNWRAP Classes)};                                    \
    static const ::game::ModExports exports{::game::kBuildStamp, entryPoints.data(), entryPoints.size(), \
                                            classes.data(), classes.size()};                             \
    return &exports;                                                                                     \
  }                                                                                                      \
  static_assert(true)

#define RAGMIRE_MOD_UNWRAP(...) __VA_ARGS__
#define RAGMIRE_MOD_ENTRY_POINT(Operation) \
  ::game::ModEntryPoint { kRagmireEntryClass, #Operation, &RagmireEntryClass::Operation }
#define RAGMIRE_MOD_CLASS(Type) &DescriptionOf(static_cast<Type*>(nullptr))
