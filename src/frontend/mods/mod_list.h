#pragma once

// The mods page of the main menu: every mod found at the start, a search over their names and authors, the
// readme of the chosen one, and switches for one mod or all of them.

#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class InputField;
class RectTransform;
class Scrollbar;
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class ModEntryBehaviour;
struct ModMetaData;

/// The list. It is made again whenever the mod list changes, which the background loader announces once its
/// pass is over.
class ModListBehaviour : public Component {
 public:
  /// The parent of the entries; this object when none is set.
  Ref<RectTransform> Container;
  /// An entry, with a `ModEntryBehaviour`.
  Asset<Prefab> EntryTemplate;
  /// Shown exactly while no mod was found.
  Ref<engine::Text> NoModsFound;
  /// The chosen mod's readme or description.
  Ref<engine::Text> ModDescription;
  Ref<engine::Scrollbar> Scrollbar;
  Ref<engine::ScrollView> ScrollRect;
  /// The search field.
  Ref<engine::InputField> Filter;

  /// In the order of the mod list.
  std::vector<Ref<ModEntryBehaviour>> modEntries;

  void OnCreate() override;
  void OnFirstFrame() override;

  void Generate();
  /// Shows the entries whose mod's name, or else author, holds the text in any letter case.
  void ApplySearchFilter(const std::string& text);
  /// Scrolls back to the top, once this frame is drawn.
  void ResetView();
  void OnPageSelected() { ResetView(); }
  /// Switches every listed mod on or off.
  void SetAllModStatus(bool active);

 private:
  Routine ScrollToTop();

  RoutineHandle resetting;
};

}  // namespace game
