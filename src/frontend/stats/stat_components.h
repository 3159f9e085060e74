#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

/// Loads the statistics. It must have run before a sandbox scene ends and saves them.
class StatLoader : public Component {
 public:
  void OnFirstFrame() override;
};

/// Adds 1 to a remote statistic.
class IncreaseStatOnStart : public Component {
 public:
  std::string StatName;
  bool IsFloat = false;

  void OnFirstFrame() override;
};

/// A row of the statistics page.
class UIStatViewBehaviour : public Component {
 public:
  std::string StatID;
  std::string StatName;
  bool RoundToInt = false;
  Asset<Sprite> Icon;
  /// Overwrites the local value with the remote one.
  bool GetFromSteam = false;
  Ref<Text> NameDisplay;
  Ref<Text> ValueDisplay;
  Ref<Image> IconImage;

  void OnEnable() override { UpdateValue(); }
  void OnFirstFrame() override;
  void UpdateValue();
};

}  // namespace game
