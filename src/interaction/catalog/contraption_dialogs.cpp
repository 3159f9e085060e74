/*
 * Selects a saved contraption and shows the details of one. Selection first compares the required
 * mods with the active ones and asks the player if some are missing, then loads the file and hands
 * it to the catalog. The details go into a notification that is resized to fit its text within the
 * screen.
 */
#include "interaction/catalog/contraption_dialogs.h"

#include <algorithm>

#include "core/utils/text.h"
#include "engine/platform/process.h"
#include "engine/render/camera.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/text.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/ui_sound.h"
#include "mods/mod_loader.h"
#include "state/contraptions/contraption_serialiser.h"

namespace game {
namespace {

// In canvas units.
constexpr float kRequirementsHeight = 200;
// Added for each missing mod: three of them make the dialog 41 * 3 + 200 = 323 high.
constexpr float kRequirementLineHeight = 41;
constexpr float kInfoPadding = 32;
// Takes precedence over the screen's room, so on a very small screen the dialog may exceed it.
constexpr Vec2 kInfoMinimumSize{670, 400};
constexpr Vec2 kInfoScreenMargin{150, 50};

bool Answers(const std::shared_ptr<ModMetaData>& mod, const RequiredMod& required) {
  return mod && mod->Active && mod->GetUniqueName() == required.UniqueIdentity;
}

bool IsActive(const RequiredMod& required) {
  return std::ranges::any_of(ModLoader::LoadedMods(),
                             [&](const auto& mod) { return Answers(mod, required); });
}

// Stricter than IsActive: a mod with errors or from another Workshop entry is red in the details,
// yet brings no warning on selection. A mod with a blank UGCIdentity is matched by its unique name
// alone.
bool IsWorking(const RequiredMod& required) {
  return std::ranges::any_of(ModLoader::LoadedMods(), [&](const auto& mod) {
    return Answers(mod, required) && !mod->HasErrors &&
           (utf8::IsBlank(mod->UGCIdentity) || mod->UGCIdentity == required.WorkshopId);
  });
}

void LoadAndSelect(const std::shared_ptr<ContraptionMetaData>& metadata) {
  try {
    // Loaded before the selection is touched, so a broken file leaves the previous one in place.
    auto contraption = std::make_shared<Contraption>(ContraptionSerialiser::LoadContraption(*metadata));
    // Goes before SetContraption, since what shows the selection, such as ToyStatusView, reads the
    // metadata alongside it.
    CatalogBehaviour::Main->SelectedContraptionMetaData = metadata;
    CatalogBehaviour::Main->SetContraption(std::move(contraption));
  } catch (const std::exception& error) {
    LogError("{}", error.what());
    UISoundBehaviour::Main->Error();
    NotificationControllerBehaviour::Show(
        metadata->IsCurrentVersion()
            ? "This contraption is corrupted"
            : fmt::format("This contraption is incompatible with your current version\nTarget {}, Current {}",
                          metadata->Version, GameVersion::Version));
  }
}

std::string InfoText(const ContraptionMetaData& metadata) {
  std::string text = fmt::format(
      "<b><size=110%>{}</size></b> <alpha=#5A><size=80%>for {}\n{}<alpha=#FF><size=100%>\n",
      metadata.DisplayName, metadata.Version, Utils::GetFormattedByteString(metadata.GetSizeOnDisk()));
  if (!metadata.IsCurrentVersion()) text += "Outdated\n";
  text += metadata.IsWorkshopItem() ? "From the Steam Workshop\n" : "Local file\n";
  text += metadata.RequiresMods() ? "<b>Required mods:</b>\n" : "No mods required\n";
  // One line per mod, green if it works and red if not.
  for (const RequiredMod& mod : metadata.RequiredMods)
    text +=
        fmt::format("{} - {}\n</color>", IsWorking(mod) ? "<color=#47e849>" : "<color=#f42d2d>", mod.Name);
  return text;
}

void OpenFolderOf(const std::filesystem::path& file) {
  try {
    // Made absolute first, because a bare file name has an empty parent path.
    OpenPath(std::filesystem::absolute(file).parent_path());
  } catch (const std::exception& error) {
    LogError("Could not open the folder of {}: {}", file.string(), error.what());
  }
}

}  // namespace

void SelectContraption(const std::shared_ptr<ContraptionMetaData>& metadata) {
  std::string missing;
  int missingCount = 0;
  for (const RequiredMod& mod : metadata->RequiredMods) {
    if (IsActive(mod)) continue;
    // The line break goes before each name but the first, so the list doesn't end in an empty
    // line.
    missing += (missingCount++ > 0 ? "\n" : "") + mod.Name;
  }
  if (missingCount == 0) return LoadAndSelect(metadata);

  UISoundBehaviour::Main->Warning();
  // The answer shares ownership of the metadata, so it is still there however late the player
  // decides.
  DialogBoxManager::Dialog("Unfulfilled mod requirements:\n" + missing,
                           {{"Cancel"}, {"Select anyway", true, [metadata] { LoadAndSelect(metadata); }}})
      ->SetHeight(kRequirementLineHeight * missingCount + kRequirementsHeight);
}

void ShowContraptionInfo(const ContraptionMetaData& metadata) {
  const Ref<DialogBox> dialog = DialogBoxManager::Notification(InfoText(metadata));
  // The path is copied, as the button may be pressed after the caller's metadata is gone.
  dialog->Buttons.emplace_back("Open in Explorer", false,
                               [file = metadata.PathToDataFile] { OpenFolderOf(file); });

  Text& text = *dialog->TextMesh;
  // The text must be in place before it is measured below.
  text.SetText(dialog->Title);
  text.Restyle(&TextStyle::align, decltype(TextStyle::align)::Left);
  text.Restyle(&TextStyle::verticalAlign, decltype(TextStyle::verticalAlign)::Top);
  const Vec2 room = Vec2(Camera::Main()->PixelSize()) - kInfoScreenMargin;
  // At 1920 pixels across the room is 1770: a text 1000 wide gives 1032, one of 2000 is held to
  // 1770 and has to wrap, and one of 300 gets the minimum of 670.
  const float width = Max(kInfoMinimumSize.x, Min(text.PreferredWidth() + kInfoPadding, room.x));
  dialog->SetWidth(width);
  // Measured at the final width, since wrapping decides how many lines there are.
  dialog->SetHeight(Max(kInfoMinimumSize.y, Min(text.PreferredHeight(width) + kInfoPadding, room.y)));
}

}  // namespace game
