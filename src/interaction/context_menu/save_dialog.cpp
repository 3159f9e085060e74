/*
 * Asks for a contraption name and saves under it. OpenSaveDialog loads the shared save point with
 * the objects and their origin, and the Save button later hands the entered name to SaveAs, which
 * refuses it, asks before overwriting, or saves.
 */
#include "interaction/context_menu/save_dialog.h"

#include "engine/render/text/utf8.h"
#include "frontend/localization/localized_format.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/ui_sound.h"
#include "state/contraptions/contraption_save_point.h"
#include "state/contraptions/contraption_serialiser.h"

namespace game {
namespace {

using namespace std::string_view_literals;

// The literal needs its sv suffix: it keeps all three characters, whereas a plain C string would
// end at the zero.
constexpr std::string_view kForbiddenInNames = "/.\0"sv;

// Case is ignored, so "Tank" is taken when "tank" exists.
bool IsTaken(const std::string& name) {
  for (const auto& saved : ContraptionSerialiser::GetAllContraptions())
    if (utf8::ToLower(saved->Name) == utf8::ToLower(name)) return true;
  return false;
}

void SaveAs(const std::string& name) {
  // Holds its own copy of the name, because the overwrite dialog runs it after SaveAs has
  // returned.
  const auto save = [name] {
    ContraptionSavePoint::Main->SetName(name);
    ContraptionSavePoint::Main->DoSave();
  };
  // A name such as "v1.2" is refused for its dot, before any search for duplicates.
  if (utf8::IsBlank(name) || name.find_first_of(kForbiddenInNames) != name.npos) {
    UISoundBehaviour::Main->Error();
    NotificationControllerBehaviour::Show(
        TranslatedFormat("{0} contains invalid characters", "\"" + name + "\""));
  } else if (IsTaken(name)) {
    UISoundBehaviour::Main->Warning();
    DialogBoxManager::Dialog("This will overwrite an existing contraption with the same name.",
                             {{"Continue", true, save}, {"Cancel"}});
  } else {
    save();
  }
}

}  // namespace

void OpenSaveDialog(std::vector<Ref<GameObject>> objects, Vec2 origin) {
  const Ref<DialogBox> dialog = DialogBoxManager::TextEntry("Enter contraption name", "", {});
  // Set after creation, since the Save action needs the dialog itself. This is in time, because
  // the box makes its buttons on its first frame.
  dialog->Buttons = {{"Cancel"}, {"Save", true, [dialog] { SaveAs(dialog->EnteredText()); }}};

  ContraptionSavePoint& point = *ContraptionSavePoint::Main;
  point.NameToSave.clear();
  point.ObjectsToSave = std::move(objects);
  point.NewOrigin = origin;
  point.NameField = dialog->InputField;
  point.Focus();
}

}  // namespace game
