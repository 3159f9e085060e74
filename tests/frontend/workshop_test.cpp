/*
 * Drives the uploader dialog with two available tags and a contraption that already carries one of
 * them twice. It checks that toggles append tags, that `Reset` clears them, and that a toggle
 * switched with no contraption leaves the dialog hidden.
 */
#include "frontend/mods/workshop.h"
#include "engine/ui/controls/toggle.h"
#include "state/contraptions/contraption.h"
#include "support/engine_test.h"

namespace game {
namespace {

using WorkshopTest = EngineTest;

TEST_F(WorkshopTest, TheUploaderDialogTagsTheContraptionWithItsToggles) {
  const Ref<GameObject> holder = CreateObject("Uploader", Instantiate(Load<Prefab>("Widgets/Canvas")));
  const Ref<WorkshopUploaderDialog> dialog = holder->AddComponent<WorkshopUploaderDialog>();
  dialog->AvailableTags = {"Machine", "Fun"};
  dialog->TagTemplate = Load<Prefab>("Widgets/Toggle");
  dialog->Contraption = std::make_shared<ContraptionMetaData>();
  dialog->Contraption->Tags = {"Fun", "Fun"};
  Frames();

  const auto toggles = holder->GetComponentsInChildren<Toggle>();
  ASSERT_EQ(toggles.size(), 2u);
  toggles[0]->SetIsOn(true);
  toggles[1]->SetIsOn(true);
  // The two old copies stay, and both toggles append their own tag in the order they were
  // switched.
  EXPECT_EQ(dialog->Contraption->Tags, (std::vector<std::string>{"Fun", "Fun", "Machine", "Fun"}));
  dialog->Reset();
  EXPECT_TRUE(dialog->Contraption->Tags.empty()) << "switching a tag off removes every copy";

  dialog->Show();
  dialog->Contraption = nullptr;
  toggles[0]->SetIsOn(true);
  EXPECT_FALSE(holder->IsActiveSelf());
}

}  // namespace
}  // namespace game
