// Takes each item of the catalog through its whole life. A new item joins by existing.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "core/physical/physical_behaviour.h"
#include "core/utils/layers.h"
#include "engine/platform/window.h"
#include "engine/reflect/json.h"
#include "engine/render/text/text_block.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/interface.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/item_button.h"
#include "interaction/selection/selection_controller.h"
#include "state/contraptions/contraption_serialiser.h"
#include "state/object_state_converter.h"
#include "support/engine_test.h"

namespace game {
namespace {

constexpr int kShards = 8;

/// Floats are rounded, since poses go through the world and back.
void RoundNumbers(Json& json) {
  if (json.is_number_float()) json = std::round(json.get<double>() * 100) / 100 + 0.0;
  if (json.is_structured()) std::for_each(json.begin(), json.end(), RoundNumbers);
}

void Describe(const std::string& path, const ObjectState::Prototypes& components,
              std::vector<std::string>& lines) {
  for (const ComponentPrototype& component : components) {
    if (component.Type->name == "SerialisableIdentity") continue;  // new at each capture
    for (const auto* members : {&component.storedFields, &component.storedProperties}) {
      for (const auto& [name, value] : *members) {
        Json json = value ? WriteJson(*value.Type(), value.Data()) : Json();
        RoundNumbers(json);
        lines.push_back(fmt::format("{}:{}.{} = {}", path, component.Type->name, name, json.dump()));
      }
    }
  }
}

/// One line for each saved member of the item's components.
std::vector<std::string> Describe(const ObjectState& state) {
  std::vector<std::string> lines;
  Describe("", state.RootComponentData, lines);
  for (const auto& [path, components] : state.ChildComponentData) Describe(path, components, lines);
  return lines;
}

/// The same of an item that has not had a frame yet, and so cannot be captured whole.
std::vector<std::string> DescribeLive(GameObject& root, const ObjectState& like) {
  std::vector<Ref<GameObject>> children;
  for (Ref<GameObject> child : root.Subtree(Search::IncludeInactive)) {
    if (like.Children.contains(Utils::GetHierachyPath(child))) children.push_back(child);
  }
  ObjectState state;
  state.PackComponentData(root, children);
  return Describe(state);
}

class EveryItem : public SandboxTest, public testing::WithParamInterface<int> {
 protected:
  std::vector<Asset<SpawnableAsset>> Shard() const {
    const auto& all = CatalogBehaviour::Main->Spawnables();
    std::vector<Asset<SpawnableAsset>> items;
    for (size_t i = GetParam(); i < all.size(); i += kShards) items.push_back(all[i]);
    return items;
  }

  void Use(Ref<GameObject> root) {
    if (!root) return;
    for (auto body : root->GetComponentsInChildren<PhysicalBehaviour>()) {
      if (body) Activate(body->object);
    }
  }

  /// By way of a contraption saved to files and loaded again. Gives the copy, or none if the item has
  /// not lasted.
  Ref<GameObject> CopyAndCompare(Ref<GameObject> root, Vec2 place) {
    if (!root || root->IsBeingDestroyed()) return nullptr;
    const auto states = ObjectStateConverter::Convert(std::vector{root}, root->Position());
    ContraptionSerialiser::SaveContraption("Item", states);
    const auto saved = ContraptionMetaData::Read(ContraptionMetaData::GetPath("Item"));
    const auto copies =
        ObjectStateConverter::Convert(ContraptionSerialiser::LoadContraption(saved).ObjectStates, place);
    if (states.size() != 1 || copies.size() != 1) {
      ADD_FAILURE() << "cannot be copied";
      return nullptr;
    }
    const auto restored = DescribeLive(*copies[0], states[0]);
    for (const std::string& line : Describe(states[0]))
      EXPECT_TRUE(Contains(restored, line)) << "lost " << line;
    return copies[0];
  }

  void Delete(Ref<GameObject> root) {
    if (!root) return;
    const auto bodies = root->GetComponentsInChildren<PhysicalBehaviour>();
    SelectionController::Main->Select({bodies.data(), bodies.size()});
    SelectionController::Main->UserDeleteSelection();
    Destroy(root);
  }
};

TEST_P(EveryItem, IsSpawnedUsedCopiedAndDeletedWithoutAnError) {
  const Found<GameObject> scenery = RootObjects();
  ASSERT_FALSE(Shard().empty()) << "no items";
  for (const auto& item : Shard()) {
    SCOPED_TRACE(item->name);
    const auto facingRight = SpawnItem(item->name, {30, 2});
    const auto facingLeft = SpawnItem(item->name, {-30, 2}, true);
    RunFor(1.5f);
    const auto copy = CopyAndCompare(facingLeft, {-90, 2});
    Use(facingRight);
    Use(facingLeft);
    RunFor(1);
    const auto usedCopy = CopyAndCompare(facingRight, {90, 2});
    RunFor(0.5f);
    for (auto root : {facingRight, facingLeft, copy, usedCopy}) Delete(root);
    Frames(5);
    EXPECT_THAT(TakeLog().errors, testing::IsEmpty());

    for (Ref<GameObject> root : RootObjects()) {
      if (!Contains(scenery, root) && root->GetComponentInChildren<PhysicalBehaviour>()) Destroy(root);
    }
  }
}

TEST(CatalogEntries, HaveAPageAPictureANameAndADescription) {
  const playtest::Playtest withoutTestItems({.start = playtest::Start::Sandbox});
  const auto expectTexts = [](const std::string& name) {
    for (const std::string& key : {name, name + " desc"})
      EXPECT_NE(LocalizationSystem::GetLocalizedValue(key), "") << "no text row \"" << key << '"';
  };
  const CatalogData& data = *CatalogBehaviour::Main->Catalog;
  for (const auto& page : data.Categories) expectTexts(page->name);
  for (const auto& item : data.Items) {
    expectTexts(item->name);
    EXPECT_TRUE(item->ViewSprite) << item->name;
    EXPECT_TRUE(Contains(data.Categories, item->Category)) << item->name;
    if (item->Group && item->Group->Category) {
      EXPECT_EQ(item->Group->Category, item->Category) << item->name;
    }
  }
}

class CatalogTexts : public SandboxTest {
 protected:
  /// A block set as the shown label is, for trying other texts in it.
  static TextBlock LikeIt(const Text& label) {
    TextBlock block;
    block.SetStyle(label.Style());
    block.SetBox(label.Rect().Area().Size());
    return block;
  }
  static Ref<GameObject> Widget(std::string_view name) {
    const auto widgets = ui::VisibleWidgets();
    const auto found = std::ranges::find(widgets, name, &ui::VisibleWidget::name);
    return found == widgets.end() ? nullptr : found->object;
  }
  /// Each item's text of that key in each language.
  template <class Check>
  static void ForEachText(std::string_view suffix, Check check) {
    for (int language = 0; language < kLanguageCount; ++language) {
      const LanguageTable& texts = LocalizationSystem::Table(static_cast<Language>(language));
      for (const auto& item : CatalogBehaviour::Main->Catalog->Items) {
        const auto text = texts.find(item->name + std::string(suffix));
        if (text != texts.end()) check(text->second);
      }
    }
  }
};

// A name too long for its tile shrinks, then takes a second line. It must never be broken inside a word,
// as the label does when even its smallest size cannot hold one.
TEST_F(CatalogTexts, ShowEveryNameInEachLanguageWithoutBreakingAWord) {
  Frames(2);
  const Ref<GameObject> tile = Widget("Human tile");
  ASSERT_TRUE(tile);
  TextBlock block = LikeIt(*tile->GetComponent<ItemButtonBehaviour>()->Label);
  // Chinese breaks between any two characters.
  const auto isLetter = [](const PlacedCharacter& character) {
    const char32_t code = character.source->code;
    return character.glyph && code != '-' && code != '/' && code < 0x2E80;
  };
  ForEachText("", [&](const std::string& name) {
    block.SetText(name);
    const auto characters = block.Characters();
    for (size_t i = 1; i < characters.size(); ++i) {
      const bool brokenHere = characters[i].pen.y != characters[i - 1].pen.y && isLetter(characters[i]) &&
                              isLetter(characters[i - 1]);
      EXPECT_FALSE(brokenHere) << '"' << name << "\" is broken before character " << i;
    }
  });
}

// The panel under the catalog names the chosen item and tells what it does; it ends a text too long for it
// with an ellipsis. A phone held upright narrows the catalog, and lays the panel out anew to make up for it.
TEST_F(CatalogTexts, ShowTheChosenItemsNameAndDescriptionInEachLanguageWhole) {
  for (const auto& [width, height] : {std::pair(1280, 720), {720, 1560}, {1080, 2400}, {720, 1600}}) {
    window::SetResolution(width, height);
    Frames(2);
    for (const auto& [widget, suffix] : {std::pair("Name", ""), {"Description", " desc"}}) {
      const Ref<GameObject> shown = Widget(widget);
      ASSERT_TRUE(shown) << widget;
      TextBlock block = LikeIt(*shown->GetComponent<Text>());
      ForEachText(suffix, [&, width = width, height = height](const std::string& text) {
        block.SetText(text);
        EXPECT_EQ(block.Characters().size(), utf8::Decode(block.PlainText()).size())
            << '"' << text << "\" is cut short at " << width << "x" << height;
      });
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalog, EveryItem, testing::Range(0, kShards));

}  // namespace
}  // namespace game
