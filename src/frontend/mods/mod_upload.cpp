// The checks before a mod goes to the workshop. They belong to the mod registry; no workshop service is
// connected, so a mod that passes them goes nowhere.

#include "core/utils/images.h"
#include "engine/platform/host.h"
#include "engine/render/sprite.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/ui_sound.h"
#include "mods/mod_loader.h"

namespace game {
namespace {

constexpr int kMinThumbnailSize = 64;   // pixels
constexpr int kMaxThumbnailSize = 512;  // pixels

void Refuse(std::string_view message) {
  if (UISoundBehaviour::Main) UISoundBehaviour::Main->Error();
  DialogBoxManager::Notification(std::string(message));
}

}  // namespace

void ModLoader::UploadMod(const Mod& mod) {
  // The picture may have changed since it was first shown.
  Service<State>().thumbnails.erase(mod.get());
  const Asset<Sprite> thumbnail = GetThumbnail(mod);
  if (!thumbnail) return Refuse("Mods require a thumbnail before they can be uploaded to the Workshop.");

  try {
    Utils::AssertValidThumbnail(host::WorkingFolder() / mod->MetaLocation / mod->ThumbnailPath);
  } catch (const std::exception& failure) {
    LogWarning("Invalid thumbnail: {}", failure.what());
    return Refuse(failure.what());
  }

  if (thumbnail->Width() != thumbnail->Height())
    return Refuse("The thumbnail resolution is invalid: image is not square.");
  if (thumbnail->Width() < kMinThumbnailSize)
    return Refuse("The thumbnail resolution is invalid: image should be at least 64x64 (ideally 512x512).");
  if (thumbnail->Width() > kMaxThumbnailSize)
    return Refuse("The thumbnail resolution is invalid: image should be at most 512x512.");
  if (!mod->Active) return Refuse("Your mod needs to be active to be uploaded.");
  LogInfo("{} is ready for the workshop, but no workshop service is connected", mod->Name);
}

}  // namespace game
