#pragma once

// Mods run with the player's full rights: nothing confines them. These two are kept for the classes that
// name them.

namespace game {

/// Marks a class or field that the guide for mod authors leaves out. It changes nothing at run time.
struct NotDocumentedAttribute {};

class Sandboxer {
 public:
  /// The confinement mod code would run in. There is none.
  static inline const void* ModDomain = nullptr;

  static void Initialise() {}
};

}  // namespace game
