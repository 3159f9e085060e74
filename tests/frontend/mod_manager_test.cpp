// The mods page of the menu, on mods found in the working folder as players put them there.
#include <gmock/gmock.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/platform/files.h"
#include "engine/platform/store.h"
#include "engine/render/pixmap.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"
#include "engine/ui/text.h"
#include "frontend/mods/mod_entry.h"
#include "frontend/mods/mod_list.h"
#include "frontend/mods/workshop.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "mods/background_item_loader.h"
#include "mods/built_mods.h"
#include "mods/mod_loader.h"
#include "support/engine_test.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// AwaitLoading takes this notification as the sign that the loader is through. It compares whole
// strings, so the text must match the game's to the letter.
constexpr std::string_view kFinished =
    "Mod compilation complete, make sure to restart the map to apply activated mods!";

// Mods have to be written before OpenModsPage, because opening the menu scene is what sets the
// loader going through them. After that a test reaches an entry with EntryOf, or with Healthy when
// it needs the buttons of a mod that loaded.
class ModManagerTest : public EngineTest {
 protected:
  ModManagerTest() {
    // Subscribed before any scene opens, so that the loader's closing message cannot be missed.
    NotificationControllerBehaviour::Shown().Add(nullptr,
                                                 [this](const std::string& text) { shown.push_back(text); });
  }

  /// A mod without code, which the loader therefore fails to compile.
  fs::path WriteMod(const std::string& folder, const std::string& json) {
    fs::path path = DataFolder() / "Mods" / folder;
    fs::create_directories(path);
    WriteFile(path / "mod.json", json);
    return path;
  }

  /// Opens the menu, waits for its loader to go through the mods, and shows the mods page.
  void OpenModsPage() {
    OpenScene("Menu");
    AwaitLoading();
    Click("Mods");
    list = FindComponent<ModListBehaviour>();
  }
  void AwaitLoading() {
    // Reading and compiling take real time on their own thread, which frames on a fixed clock do not.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Nothing clears the list of texts, so once the message has been shown a further call returns
    // at once.
    while (std::ranges::find(shown, kFinished) == shown.end()) {
      // A failed ASSERT leaves only this helper, with the failure recorded; the caller goes on.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "The mods did not finish loading";
      Frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::shared_ptr<ModMetaData> Mod(std::string_view name) const {
    for (const auto& mod : ModLoader::LoadedMods())
      if (mod->Name == name) return mod;
    return nullptr;
  }
  // Null when no entry has exactly this name. Tests use the result unchecked, so the name must be
  // one that the page lists. Entries the search has hidden are still found.
  Ref<ModEntryBehaviour> EntryOf(std::string_view name) const {
    for (const Ref<ModEntryBehaviour> entry : list->modEntries) {
      if (entry->ModMeta && entry->ModMeta->Name == name) return entry;
    }
    return nullptr;
  }
  /// As if its library had loaded.
  Ref<ModEntryBehaviour> Healthy(std::string_view name) {
    // Mods written by WriteMod end up with errors, and an entry with errors shows neither its
    // toggle nor its upload button. Changing the fields alone leaves the old marks and buttons in
    // place, hence the UpdateUi.
    const Ref<ModEntryBehaviour> entry = EntryOf(name);
    entry->ModMeta->HasErrors = false;
    entry->ModMeta->Errors.clear();
    entry->ModMeta->Active = true;
    entry->UpdateUi();
    return entry;
  }
  // Gives false on running out of time instead of failing here, so that the caller's own ASSERT
  // can end the test.
  bool AwaitIdle(const Ref<ModEntryBehaviour>& entry) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (entry->isBusy && std::chrono::steady_clock::now() < deadline) {
      Frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !entry->isBusy;
  }
  // The last dialog found, or null when none is open. Tests close a dialog before they look for
  // the next.
  Ref<DialogBox> OpenDialog() const {
    const auto dialogs = FindComponents<DialogBox>();
    return dialogs.empty() ? nullptr : dialogs.back();
  }
  static bool Shown(const Ref<GameObject>& element) { return element->IsActiveSelf(); }
  // Only widgets whose whole text equals the argument count; a part of a longer text does not.
  static int Showing(std::string_view text) {
    int count = 0;
    for (const auto& widget : ui::VisibleWidgets()) count += widget.text == text;
    return count;
  }

  std::vector<std::string> shown;
  // Null until OpenModsPage, or the test itself, sets it; EntryOf needs it set.
  Ref<ModListBehaviour> list;
};

TEST_F(ModManagerTest, WithoutModsThePageSaysSoOnceTheLoaderIsThrough) {
  OpenScene("Menu");
  // The page has not been opened yet, so the search has to take in inactive objects. OpenModsPage
  // is no use here, since it would wait for the loader before the first look.
  const Ref<ModListBehaviour> early = FindComponent<ModListBehaviour>(Search::IncludeInactive);
  ASSERT_TRUE(early);
  EXPECT_FALSE(early->NoModsFound->object->IsActiveSelf()) << "no mod has been looked for yet";
  AwaitLoading();
  EXPECT_TRUE(early->NoModsFound->object->IsActiveSelf());

  Click("Mods");
  list = FindComponent<ModListBehaviour>();
  EXPECT_TRUE(list->modEntries.empty());
  EXPECT_TRUE(Showing(list->NoModsFound->PlainText()));

  // A later list replaces the page's.
  auto late = std::make_shared<ModMetaData>();
  late->Name = "Late";
  ModLoader::LoadedMods().push_back(late);
  // Adding to the loader's list does not reach the page by itself; this call announces the change,
  // and the page then builds its entries anew.
  ModLoader::InvokeModListChange();
  Frames();
  EXPECT_EQ(list->modEntries.size(), 1u);
  EXPECT_FALSE(list->NoModsFound->object->IsActive());
  EXPECT_TRUE(Showing("Late"));
}

TEST_F(ModManagerTest, TheSearchFindsNamesAndAuthorsInAnyLetterCase) {
  WriteMod("tanks", R"({"Name": "Tanks", "Author": "Ann Lee"})");
  WriteMod("boats", R"({"Name": "Boats", "Author": "Zoë"})");
  WriteMod("planes", R"({"Name": "Planes", "Author": "Bob"})");
  OpenModsPage();

  Click("Search by name or author");
  // Both the spaces around the word and its capitals must be ignored for this to find the author
  // "Ann Lee".
  TypeText(" LEE ");
  Frames();
  EXPECT_TRUE(Showing("Tanks"));
  EXPECT_FALSE(Showing("Boats") || Showing("Planes"));

  // Each row gives a query and which of the three entries stay visible. "AN" is in T-an-ks and
  // Pl-an-es but in neither the name nor the author of Boats. A query of spaces alone counts as no
  // query and shows everything.
  const struct {
    const char* query;
    bool tanks, boats, planes;
  } cases[] = {
      {"AN", true, false, true},          // Tanks and Planes by name
      {"zoe\u0308", false, true, false},  // the same letter, composed otherwise
      {"   ", true, true, true},
      {"ship", false, false, false},
  };
  for (const auto& c : cases) {
    // The filter works as soon as the text is set, so no frame is run before the checks. It
    // switches the entries' objects off but leaves them in modEntries, which is why EntryOf still
    // finds the hidden ones.
    list->Filter->SetText(c.query);
    EXPECT_EQ(EntryOf("Tanks")->object->IsActiveSelf(), c.tanks) << c.query;
    EXPECT_EQ(EntryOf("Boats")->object->IsActiveSelf(), c.boats) << c.query;
    EXPECT_EQ(EntryOf("Planes")->object->IsActiveSelf(), c.planes) << c.query;
  }
}

TEST_F(ModManagerTest, MarksButtonsAndTextFollowTheModsState) {
  WriteMod("tanks", R"({"Name": "Tanks"})");
  OpenModsPage();
  const Ref<ModEntryBehaviour> entry = EntryOf("Tanks");
  ModMetaData& mod = *entry->ModMeta;
  EXPECT_TRUE(Shown(entry->ErrorCheck)) << "it has no code, so nothing could compile it";
  EXPECT_EQ(entry->Description->PlainText(), "Invalid reply from compiler");
  EXPECT_EQ(entry->Description->color, (Color{1, 0, 0, 1}));

  // The first four columns are the mod's state, the rest what the entry must show. A workshop
  // identifier swaps the upload button for the workshop one. Errors take away toggle and upload
  // and bring recompile; a suspicious mod shows its own mark in place of the error mark, and the
  // trust button as well.
  const struct {
    bool active, errors, suspicious;
    const char* workshopId;
    bool activeMark, inactiveMark, errorMark, suspiciousMark, toggle, recompile, trust, upload, workshop;
  } cases[] = {
      {true, false, false, "", true, false, false, false, true, false, false, true, false},
      {false, false, false, "", false, true, false, false, true, false, false, true, false},
      {false, true, false, "", false, false, true, false, false, true, false, false, false},
      {true, false, false, "123", true, false, false, false, true, false, false, false, true},
      {false, true, true, "", false, false, false, true, false, true, true, false, false},
  };
  for (const auto& c : cases) {
    // Nothing compiles here, so a refusal for harmful code can only be faked.
    BackgroundItemLoader::ProcessModCompilationResult({{false, "bad code", c.suspicious}, nullptr},
                                                      entry->ModMeta);
    // Set after the faked result, so that the row's values hold whatever processing that result
    // did to the mod.
    mod.Active = c.active;
    mod.HasErrors = c.errors;
    mod.UGCIdentity = c.workshopId;
    entry->UpdateUi();
    SCOPED_TRACE(testing::Message() << c.active << c.errors << c.suspicious << c.workshopId);
    EXPECT_EQ(Shown(entry->ActiveCheck), c.activeMark);
    EXPECT_EQ(Shown(entry->InactiveCheck), c.inactiveMark);
    EXPECT_EQ(Shown(entry->ErrorCheck), c.errorMark);
    EXPECT_EQ(Shown(entry->SuspiciousCheck), c.suspiciousMark);
    EXPECT_FALSE(Shown(entry->CompilingCheck));
    EXPECT_EQ(Shown(entry->ToggleModButton), c.toggle);
    EXPECT_EQ(Shown(entry->RecompileButton), c.recompile);
    EXPECT_EQ(Shown(entry->TrustButton), c.trust);
    EXPECT_EQ(Shown(entry->UploadButton), c.upload);
    EXPECT_EQ(Shown(entry->OpenInWorkshopButton), c.workshop);
  }
  EXPECT_EQ(entry->Description->PlainText(),
            "This mod contains potentially harmful code. You may accept this risk, but you might regret it.\n"
            "bad code")
      << "the last case has errors and is suspicious";
  // Yellow sets the warning apart from the red of an ordinary compile error.
  EXPECT_EQ(entry->Description->color, (Color{1, 0.92156863f, 0.015686275f, 1}));
}

TEST_F(ModManagerTest, ChoosingAnEntryShowsItsReadmeOrElseItsDescriptionAndCredit) {
  WriteMod("plain", R"({"Name": "Plain", "Author": "<b>Ann</b>", "Description": "Adds a tank."})");
  // WriteMod returns the mod's folder, so the readme lands beside mod.json.
  WriteFile(WriteMod("rich", R"({"Name": "Rich"})") / "README.txt",
            "<color=red>Read</color> <link=x>me</link>");
  OpenModsPage();

  Click("Plain");
  // The author's tags survive in the plain text, so a name is shown as written and cannot format
  // the page.
  EXPECT_EQ(list->ModDescription->PlainText(),
            "Plain\nAdds a tank.\nA mod by <b>Ann</b> for game version 1.26.6");
  Click("Rich");
  // The readme replaces both the description and the credit line. Its colour tag works as
  // formatting and so is gone from the plain text, while the link tag is broken up and stays
  // visible as "<=x>".
  EXPECT_EQ(list->ModDescription->PlainText(), "Rich\nRead <=x>me");
}

TEST_F(ModManagerTest, OnlyAQuickSecondPressSwitchesAModAndItsFile) {
  WriteMod("tanks", R"({"Name": "Tanks"})");
  OpenModsPage();
  const Ref<ModEntryBehaviour> entry = Healthy("Tanks");

  Click("Tanks");
  // Two presses this far apart count as two single ones, so the mod must still be active after the
  // second.
  RunFor(0.35f);
  Click("Tanks");
  EXPECT_TRUE(entry->ModMeta->Active);
  // Read before the third press overwrites it. Clicking may take time on top of the 0.2 seconds,
  // so the real gap is checked against the limit before the switch is judged.
  const float previous = entry->lastClickTime;
  RunFor(0.2f);
  Click("Tanks");
  ASSERT_LT(entry->lastClickTime - previous, ModEntryBehaviour::DoublePressTime);
  EXPECT_FALSE(entry->ModMeta->Active);
  EXPECT_TRUE(Shown(entry->InactiveCheck));
  // The switch is written to mod.json at once, without the game having to quit.
  EXPECT_THAT(ReadFile(DataFolder() / "Mods/tanks/mod.json"), HasSubstr("\"Active\": false"));

  Click("Switch all on");
  EXPECT_TRUE(entry->ModMeta->Active);
  EXPECT_THAT(ReadFile(DataFolder() / "Mods/tanks/mod.json"), HasSubstr("\"Active\": true"));
}

TEST_F(ModManagerTest, TheWorkshopPageOpensOnlyWithASiteAndAnEscapedIdentifier) {
  WriteMod("tanks", R"({"Name": "Tanks", "CreatorUGCIdentity": "7&x=1 #"})");
  OpenModsPage();
  const Ref<ModEntryBehaviour> entry = Healthy("Tanks");

  Click("Workshop");
  EXPECT_TRUE(OpenedLinks().empty()) << "no site is set";

  store::SetString(kWorkshopSiteKey, "https://workshop.example");
  Click("Workshop");
  // Until here only the creator's identifier is set, and the first link uses it. With both set,
  // this one wins.
  entry->ModMeta->UGCIdentity = "42";
  entry->OpenInWorkshop();
  // In "7&x=1 #" the characters &, =, space and # become %26, %3D, %20 and %23. Unescaped, the &
  // would begin another parameter and the # would cut the rest off as a fragment.
  EXPECT_EQ(OpenedLinks(),
            (std::vector<std::string>{"https://workshop.example/sharedfiles/filedetails/?id=7%26x%3D1%20%23",
                                      "https://workshop.example/sharedfiles/filedetails/?id=42"}));

  // An identifier of blanks counts as none, so the number of links stays at two.
  entry->ModMeta->UGCIdentity = entry->ModMeta->CreatorUGCIdentity = " ";
  entry->OpenInWorkshop();
  EXPECT_EQ(OpenedLinks().size(), 2u);
}

TEST_F(ModManagerTest, AnUploadIsCheckedFirstAndSentNowhere) {
  const fs::path folder = WriteMod("tanks", R"({"Name": "Tanks"})");
  OpenModsPage();
  const Ref<ModEntryBehaviour> entry = Healthy("Tanks");

  // Each refused row breaks one rule: the 512x512 picture is fine, but its mod is inactive. The
  // last row has the smallest size allowed and an active mod, so no refusal may follow.
  const struct {
    int width, height;  // none at 0
    bool active;
    const char* refusal;
  } cases[] = {
      {0, 0, true, "Mods require a thumbnail before they can be uploaded to the Workshop."},
      {64, 32, true, "The thumbnail resolution is invalid: image is not square."},
      {32, 32, true,
       "The thumbnail resolution is invalid: image should be at least 64x64 (ideally 512x512)."},
      {1024, 1024, true, "The thumbnail resolution is invalid: image should be at most 512x512."},
      {512, 512, false, "Your mod needs to be active to be uploaded."},
      {64, 64, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // Otherwise the picture of the row before would still be there.
    fs::remove(folder / "thumb.png");
    if (c.width) WriteFile(folder / "thumb.png", Pixmap(c.width, c.height).EncodePng());
    entry->ModMeta->Active = c.active;
    entry->UploadMod();
    Frames();
    Click("Yes");
    Frames();
    const Ref<DialogBox> refusal = OpenDialog();
    ASSERT_EQ(static_cast<bool>(refusal), c.refusal != nullptr);
    if (!refusal) continue;
    EXPECT_EQ(refusal->Title, c.refusal);
    // Left open, this dialog would be taken for the refusal of the next row.
    refusal->Close();
    Frames();
  }

  // Noise does not compress, so this square picture makes a file of more than 1 MB.
  Pixmap noise(512, 512);
  // The generator starts from its default seed, so the picture is the same on every run. Its sides
  // are within the limits and the mod is still active from the last row, which leaves the file
  // size as the only ground for refusal.
  std::minstd_rand bytes;
  for (Color32& pixel : noise.pixels) pixel = {uint8_t(bytes()), uint8_t(bytes()), uint8_t(bytes()), 255};
  WriteFile(folder / "thumb.png", noise.EncodePng());
  entry->UploadMod();
  Frames();
  Click("Yes");
  Frames();
  ASSERT_TRUE(OpenDialog());
  EXPECT_EQ(OpenDialog()->Title, "Thumbnail exceeds 1 MB. Please compress or resize the image.");
  EXPECT_THAT(TakeLog().warnings, testing::Contains(HasSubstr("Invalid thumbnail: Thumbnail exceeds 1 MB")));
}

TEST_F(ModManagerTest, TrustingASuspiciousModCompilesItAgainAndRefusesOrdersMeanwhile) {
  WriteMod("tanks", R"({"Name": "Tanks"})");
  OpenModsPage();
  const Ref<ModEntryBehaviour> entry = EntryOf("Tanks");
  // The mod has no code to be judged harmful, so the verdict is handed in directly.
  BackgroundItemLoader::ProcessModCompilationResult({{false, "bad code", true}, nullptr}, entry->ModMeta);
  entry->ModMeta->HasErrors = true;
  entry->UpdateUi();

  Click("Trust");
  Frames();
  ASSERT_TRUE(OpenDialog());
  EXPECT_EQ(OpenDialog()->Title,
            "<b>Are you sure?</b>\r\nThis mod could seriously harm your computer. It could also be fine.\r\n"
            "Do you want to continue? This cannot be undone.");
  Click("Continue");
  EXPECT_TRUE(entry->isBusy);
  EXPECT_TRUE(Shown(entry->CompilingCheck));
  EXPECT_FALSE(Shown(entry->SuspiciousCheck) || Shown(entry->TrustButton) || Shown(entry->RecompileButton));
  // While the entry is busy, toggling must not activate the mod and trusting must not ask again.
  entry->ToggleMod();
  entry->TrustMod();
  EXPECT_FALSE(entry->ModMeta->Active);
  EXPECT_FALSE(OpenDialog());

  ASSERT_TRUE(AwaitIdle(entry));
  EXPECT_FALSE(Shown(entry->CompilingCheck));
  // Trust has lifted the suspicion, but there is still no code, so the new attempt ends in a plain
  // error that can be retried.
  EXPECT_TRUE(Shown(entry->ErrorCheck) && Shown(entry->RecompileButton));
  EXPECT_EQ(entry->Description->PlainText(), "Invalid reply from compiler");
}

// A library built after the game started is taken up by the recompile button, not thrown away. The mod brings
// no class: its new build need not match the old one byte for byte, and a class is registered once a run.
TEST_F(ModManagerTest, RecompilingTakesUpALibraryBuiltSinceTheStart) {
  if (!built_mods::InstallInto(DataFolder(), {"rebuilt"})) GTEST_SKIP() << "No compiler to build mods with";
  const fs::path source = DataFolder() / "Mods/rebuilt/rebuilt.cpp";
  // The library was built from the source before this edit, so it no longer counts as the mod's
  // and the start reports an error.
  WriteFile(source, ReadFile(source) + "// edited, and not built yet\n");
  OpenModsPage();
  const Ref<ModEntryBehaviour> entry = EntryOf("Rebuilt");
  EXPECT_TRUE(Shown(entry->ErrorCheck) && Shown(entry->RecompileButton));
  EXPECT_EQ(entry->Description->PlainText(), "Invalid reply from compiler");

  std::string output;
  // Builds outside the game's own loading, so the running game learns of the new library only
  // through the button.
  ASSERT_EQ(built_mods::Build(DataFolder(), DataFolder() / "Mods/rebuilt", &output), 0) << output;
  Click("Recompile");
  ASSERT_TRUE(AwaitIdle(entry));
  EXPECT_FALSE(entry->ModMeta->HasErrors);
  // A successful recompile does not switch the mod on; the toggle does that, and then the mod is
  // initialised.
  EXPECT_TRUE(Shown(entry->InactiveCheck) && Shown(entry->ToggleModButton));

  Click("Toggle");
  EXPECT_TRUE(entry->ModMeta->Active);
  EXPECT_TRUE(ModLoader::alreadyInitialisedMods().contains(entry->ModMeta.get()));
}

}  // namespace
}  // namespace game
