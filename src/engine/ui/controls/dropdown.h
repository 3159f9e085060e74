#pragma once

#include <string>
#include <vector>

#include "engine/reflect/asset.h"
#include "engine/scene/event.h"
#include "engine/scene/prefab.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

/// Shows one of several options, and on a click a list to choose another from.
class Dropdown : public Selectable {
 public:
  Ref<Text> caption;
  /// A child that is active while the list is open. It is anchored to the side that has room.
  Ref<RectTransform> list;
  /// Gets one copy of `item` for each option.
  Ref<GameObject> itemHolder;
  /// A button with a text on or below it.
  Asset<Prefab> item;
  /// Raised by every change, also one made by code.
  Event<int> onValueChanged;

  const std::vector<std::string>& Options() const { return options; }
  /// Keeps the value if there still is such an option, and raises nothing.
  void SetOptions(const std::vector<std::string>& texts);
  /// The index of the chosen option.
  int Value() const { return value; }
  void SetValue(int index);

  void Open();
  void Close();

  void OnEnable() override;
  void OnDisable() override;
  void PointerClick(const PointerEvent& event);

 private:
  int Allowed(int index) const { return Clamp(index, 0, Max(static_cast<int>(options.size()) - 1, 0)); }
  void ShowCaption();
  void AddItem(int index);
  void HangList(bool below);

  std::vector<std::string> options;
  int value = 0;
};

}  // namespace engine
