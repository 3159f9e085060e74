#pragma once

// What is left of sharing through the workshop. No workshop service is connected: the classes below hold
// their data and answer their calls, and send nothing anywhere.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/optional_values.h"
#include "core/prelude.h"

namespace engine {
class Toggle;
}

namespace game {

struct ContraptionMetaData;

/// The key of the store that holds the workshop site's address, the part before its item paths. While it
/// is empty, which it is unless set, nothing is opened.
inline constexpr std::string_view kWorkshopSiteKey = "workshop_site";
std::string WorkshopSite();

/// The tags that an upload may carry.
struct SteamTags {
  static constexpr std::array<std::string_view, 8> Tags = {
      "Machine", "Vehicle", "Building", "Destructible", "Realistic", "Fun", "Electronics", "Utility"};
};

/// Tags a contraption before an upload, with a toggle for each available tag.
class WorkshopUploaderDialog : public Component {
 public:
  std::shared_ptr<game::ContraptionMetaData> Contraption;
  std::vector<std::string> AvailableTags;
  /// The parent of the toggles.
  Ref<GameObject> TagContainer;
  /// A toggle with a label.
  Asset<Prefab> TagTemplate;

  void OnFirstFrame() override;
  void OnDestroy() override;

  void Show();
  void Hide();
  /// Switches every toggle off.
  void Reset();
  void Upload();

 private:
  void SetTag(const std::string& tag, bool on);

  std::vector<Ref<engine::Toggle>> toggles;
  bool blocking = false;
};

/// A prepared warning, which nothing shows.
class SteamWarningDialog : public Component {
 public:
  static inline bool AlreadyShown = false;

  float Delay = 1;  // seconds
  OptionalFloat Width;
  OptionalFloat Height;
  std::string Title = "Untitled";
  std::string Message = "Tobrin please add details";

  void OnFirstFrame() override;

 private:
  float timer = 0;
};

struct WorkshopItem {
  WorkshopItem(std::string name, std::uint64_t fileId, std::string path)
      : Name(std::move(name)), FileId(fileId), Path(std::move(path)) {}

  std::string Name;
  std::uint64_t FileId = 0;
  std::string Path;
};

// These three do nothing.
class ModWorkshopManager : public Component {};
class SteamWorkshopDownloader : public Component {};
class SteamWorkshopSync : public Component {};

}  // namespace game
