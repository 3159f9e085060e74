#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Sprite;
}

namespace game {

enum class ToolTab { Tools = 0, Powers = 1 };

/// The tools and powers on offer: every `ToolDefinition` below "Tools/", and those that mods append.
class ToolLibrary final : public Component {
 public:
  struct Tool {
    /// Also the key of its translation, and with " desc" that of its description.
    std::string Name;
    /// Shown when the table has no description for it.
    std::string Description;
    Asset<Sprite> Icon;
    /// The registered name of a class derived from `ToolBehaviour`.
    std::string Type;
    /// The name of the entry or group behind whose button it sits; empty at the top level.
    std::string Parent;

    const std::string& ToSortBy() const { return Name; }
    bool operator==(const Tool& other) const { return Type == other.Type; }
  };

  static inline Ref<ToolLibrary> Instance;

  std::vector<Tool> Tools;
  std::vector<Tool> Powers;

  /// Whoever changes a list calls `BroadcastCollectionChange`.
  static Event<>& OnCollectionChange() { return Service<Shared>().collectionChanged; }
  static void BroadcastCollectionChange() { OnCollectionChange()(); }
  /// The tool classes that mods have registered. No other class of a mod can be chosen.
  static std::vector<const TypeInfo*>& ModdedTypes() { return Service<Shared>().moddedTypes; }

  void OnCreate() override;

  const std::vector<Tool>& Entries(ToolTab tab) const { return tab == ToolTab::Tools ? Tools : Powers; }
  /// The first tool of that class, else the first power, else null.
  const Tool* Find(std::string_view type) const;
  /// The entries of a tab that sit directly behind `parent`, in order.
  std::vector<const Tool*> ChildrenOf(std::string_view parent, ToolTab tab) const;

 private:
  struct Shared {
    Event<> collectionChanged;
    std::vector<const TypeInfo*> moddedTypes;
  };
};

/// Puts one of the game's own tools into the library. Its resource name is the entry's name.
class ToolDefinition final : public Resource {
 public:
  ToolTab Tab = ToolTab::Tools;
  /// Lower comes first in its tab. The first tool is the one that a scene starts with.
  int Order = 0;
  std::string Type;
  std::string Parent;
  Asset<Sprite> Icon;
};

}  // namespace game
