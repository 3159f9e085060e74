/*
 * Handles the buttons on a contraption's tile. Deleting asks the player first, then removes the
 * files and has the catalog rebuild its tiles.
 */
#include "interaction/catalog/contraption_buttons.h"

#include "engine/reflect/describe.h"
#include "frontend/localization/localized_format.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/dialogs/dialog_box.h"
#include "state/contraptions/contraption.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A missing file only brings a warning, and whatever is left is still removed.
void Remove(const ContraptionMetaData& metadata) {
  std::error_code error;
  if (!fs::exists(metadata.PathToMetadata, error) || !fs::exists(metadata.PathToDataFile, error))
    LogWarning("Attempt to delete contraption that doesn't exist: {}", metadata.Name);
  for (const fs::path& file : metadata.Files()) {
    // For a file that isn't there, remove returns false without an error, so it is passed over
    // silently. Each call resets the error code, so one failure doesn't mark the next file.
    if (fs::remove(file, error)) LogInfo("Deleted {}", file.string());
    if (!error) continue;
    LogError("{}: {}", file.string(), error.message());
    DialogBoxManager::Notification(Translated("Unable to delete") + "\n" + file.string());
  }
  // Done even after a failure, so the tiles match what is now on disk.
  CatalogBehaviour::Main->CreateItemButtons();
}

}  // namespace

COMPONENT(DeleteContraptionButtonBehaviour) {
  type.Runtime(FIELDS(ContraptionMetaData, PublishedFileId));
  type.Operations(METHODS(CreateDialogBoxAndRemove));
}

void DeleteContraptionButtonBehaviour::CreateDialogBoxAndRemove() {
  const char* question = PublishedFileId == 0 ? "Are you sure you want to permanently remove {0}?"
                                              : "Are you sure you want to unsubscribe from {0}?";
  // The answer holds its own share of the metadata, which therefore lives on if the tile is
  // destroyed while the dialog is open.
  DialogBoxManager::Dialog(TranslatedFormat(question, ContraptionMetaData->DisplayName),
                           {{"Yes", true, [metadata = ContraptionMetaData] { Remove(*metadata); }}, {"No"}});
}

COMPONENT(PublishButtonBehaviour) {
  type.Runtime(FIELDS(ContraptionMetaData));
  type.Operations(METHODS(Publish));
}

}  // namespace game
