/*
 * Drives the map editor through simulated mouse, key and touch input and checks what becomes of
 * the pieces, the selection, the menus and the view. A test names points in world units; the
 * helpers turn them into screen positions, move the pointer, change a button and let frames pass
 * so the editor can react. Results are then read from the live selection list, the pieces'
 * transforms and the editor's global object. Actions such as "selectMultiple" stay held until they
 * are set back to false, so a test must let go before it clicks or drags as if with one piece.
 */
#include <algorithm>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "interaction/dialogs/tooltip.h"
#include "support/engine_test.h"
#include "world/mapeditor/map_editor_camera.h"
#include "world/mapeditor/map_editor_context_menu.h"
#include "world/mapeditor/map_editor_global.h"
#include "world/mapeditor/map_editor_selection.h"

namespace game {
namespace {

// The fixture opens the editor scene anew for each test, so a test may move, scale or delete
// pieces without putting them back.
class MapEditorTest : public EngineTest {
 protected:
  // The frames after opening give the scene's objects time to start before a test looks for pieces
  // or singletons.
  MapEditorTest() {
    OpenScene("MapEditor");
    Frames(3);
  }

  // Returns the first piece whose object has exactly this name, or null if there is none. The
  // tests use the result unchecked, so the names must match the scene's.
  static Ref<MapEditorSelectable> Piece(std::string_view name) {
    for (Ref<MapEditorSelectable> piece : FindComponents<MapEditorSelectable>())
      if (piece->object->Name() == name) return piece;
    return nullptr;
  }
  // This is a reference to the manager's own list, not a copy, so it shows the selection as it
  // stands at each call.
  static std::vector<Ref<MapEditorSelectable>>& Selection() {
    return MapEditorSelectionManager::Instance->CurrentlySelected;
  }

  // The pointer arrives two frames before the button changes, so whatever lies under it can be
  // found first; two more frames let the change be handled. The world point is converted on each
  // call, which keeps it right if the view has moved.
  void Press(Vec2 world, bool down, Key button = Key::MouseLeft) {
    MoveMouse(ToScreen(world));
    Frames(2);
    SetKey(button, down);
    Frames(2);
  }
  // Both halves happen at the same world point, so the editor sees a click and not a drag.
  void ClickWorld(Vec2 world, Key button = Key::MouseLeft) {
    Press(world, true, button);
    Press(world, false, button);
  }
  // Moves in four equal steps with frames between, so the drag is seen as motion and not as one
  // jump. From x = 1 to x = 2 the pointer passes 1.25, 1.5 and 1.75 before it reaches 2, where the
  // button is let go.
  void DragWorld(Vec2 from, Vec2 to) {
    Press(from, true);
    for (int step = 1; step <= 4; ++step) {
      MoveMouse(ToScreen(from + (to - from) * (step / 4.0f)));
      Frames();
    }
    Press(to, false);
  }
};

TEST_F(MapEditorTest, ClicksPickTheTopmostAndSelectMultipleAddsAndRemoves) {
  const Ref<MapEditorSelectable> slab = Piece("Slab"), pillar = Piece("Pillar");
  ClickWorld(slab->object->Position());
  EXPECT_EQ(Selection(), std::vector{slab});

  // With the action held, a click adds to the selection, and the new piece goes behind those
  // already chosen; the comparison depends on that order.
  SetAction("selectMultiple", true);
  ClickWorld(pillar->object->Position() + Vec2(0, 0.5f));
  EXPECT_EQ(Selection(), (std::vector{slab, pillar}));
  // The second click on a selected piece takes it out when the button comes up.
  ClickWorld(pillar->object->Position() + Vec2(0, 0.5f));
  EXPECT_EQ(Selection(), std::vector{slab});
  // A click on empty ground keeps the selection while the action is held. The same click clears it
  // below, once the action is let go.
  ClickWorld({0, -8});
  EXPECT_EQ(Selection(), std::vector{slab});
  SetAction("selectMultiple", false);

  ClickWorld({0, -8});
  EXPECT_TRUE(Selection().empty());

  // Where two overlap, the lower depth wins.
  pillar->object->SetPosition(slab->object->Position() + Vec2(0.6f, 0));
  pillar->Depth = -5;
  // The depth was written straight to the piece, so the manager's sorted order is refreshed before
  // the click relies on it.
  MapEditorSelectionManager::Instance->UpdateSortedSelectables();
  // The slab reaches 1 unit sideways and 0.5 up from its centre, so (0.6, 0.3) lies inside it as
  // well as on the pillar, whose centre is now at (0.6, 0).
  ClickWorld(slab->object->Position() + Vec2(0.6f, 0.3f));
  EXPECT_EQ(Selection(), std::vector{pillar});
}

TEST_F(MapEditorTest, AnEdgeHandleMovesThatEdgeAndHoldsTheOther) {
  const Ref<MapEditorSelectable> slab = Piece("Slab");  // 2 by 1 units
  const Vec2 start = slab->object->Position();
  ClickWorld(start + Vec2(-0.3f, -0.3f));
  Frames(2);

  // Below the horizontal arrow, which lies over the right edge's middle.
  DragWorld(start + Vec2(1, -0.4f), start + Vec2(2, -0.4f));
  // The right edge goes from 1 to 2 units right of the old centre, so the width grows from 2 to 3
  // and the scale to 1.5. The centre moves by half the drag, 0.5, which leaves the left edge at
  // start.x - 1.
  EXPECT_NEAR(slab->object->LocalScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(slab->object->Position().x, start.x + 0.5f, 1e-3f);
  EXPECT_NEAR(slab->WorldCorners()[0].x, start.x - 1, 1e-3f);

  // Dragging the left edge far past the right one stops at the smallest scale.
  const Vec2 left = slab->WorldCorners()[0] + Vec2(0, -0.6f);
  DragWorld(left, left + Vec2(8, 0));
  // The slab is 3 units wide here, so a drag of 8 would turn it inside out; the scale is held at
  // 0.1 instead.
  EXPECT_NEAR(slab->object->LocalScale().x, 0.1f, 1e-4f);
}

TEST_F(MapEditorTest, InLocalModeAHandleMovesAlongThePiecesOwnAxis) {
  const Ref<MapEditorSelectable> slab = Piece("Slab");
  const Vec2 start = slab->object->Position();
  ClickWorld(start + Vec2(-0.3f, -0.3f));
  // The piece is turned after it was selected, so the frames below are needed for its handles to
  // take the new direction before the drag.
  slab->object->SetRotation(90);
  SetAction("localSpaceTransform", true);
  Frames(3);

  // The horizontal arrow now points up the piece's own x axis; a sideways drag along it moves it along it.
  DragWorld(start + Vec2(0, 1.5f), start + Vec2(0.7f, 2.5f));
  // The drag is (0.7, 1). At 90 degrees the piece's x axis is the world's (0, 1), so the part
  // along it is 1 and the sideways 0.7 is dropped.
  EXPECT_NEAR(slab->object->Position().x, start.x, 1e-3f);
  EXPECT_NEAR(slab->object->Position().y, start.y + 1, 1e-3f);

  // Turned round, it follows the pointer rather than running against it.
  slab->object->SetRotation(180);
  Frames(3);
  // The start is read again because the first drag has already moved the slab. At 180 degrees the
  // arrow points left, so it is grabbed at -1.5.
  const Vec2 now = slab->object->Position();
  DragWorld(now + Vec2(-1.5f, 0), now + Vec2(-2.5f, 0));
  EXPECT_NEAR(slab->object->Position().x, now.x - 1, 1e-3f);
  SetAction("localSpaceTransform", false);
}

TEST_F(MapEditorTest, TwoPiecesMoveTogetherAndTheMenuDeletesThem) {
  const Ref<MapEditorSelectable> slab = Piece("Slab"), pillar = Piece("Pillar");
  const Vec2 slabStart = slab->object->Position(), pillarStart = pillar->object->Position();
  SetAction("selectMultiple", true);
  ClickWorld(slabStart + Vec2(-0.5f, -0.3f));
  ClickWorld(pillarStart + Vec2(0, 0.5f));
  // The action is let go before the drag, and both pieces stay selected.
  SetAction("selectMultiple", false);
  Frames(2);

  // The drag starts midway between the two pieces, and both axes of the motion count: each piece
  // must shift by the whole (1, 2).
  const Vec2 centre = (slabStart + pillarStart) * 0.5f;
  DragWorld(centre, centre + Vec2(1, 2));
  EXPECT_NEAR(Length(slab->object->Position() - slabStart - Vec2(1, 2)), 0, 1e-3f);
  EXPECT_NEAR(Length(pillar->object->Position() - pillarStart - Vec2(1, 2)), 0, 1e-3f);

  // The menu on one of several keeps them all.
  ClickWorld(pillar->object->Position() + Vec2(0, 0.5f), Key::MouseRight);
  const Ref<MapEditorContextMenuBehaviour> menu = MapEditorGlobal::Instance->ContextMenu;
  ASSERT_TRUE(menu->IsShown());
  EXPECT_EQ(Selection().size(), 2u);
  // This test has copied nothing, so there is nothing to paste, while the selection can be
  // deleted.
  EXPECT_FALSE(menu->PasteButton->Interactable());
  EXPECT_TRUE(menu->DeleteButton->Interactable());
  // The entries' looks are read a frame later, so that they can follow the buttons' state.
  Frames(1);
  // Reads the alpha of the label's colour, since an entry that can't be used is shown by a faded
  // label.
  const auto opacity = [](Ref<Button> entry) {
    return entry->object->GetComponentInChildren<Text>()->color.a;
  };
  EXPECT_LT(opacity(menu->PasteButton), 0.5f);
  EXPECT_EQ(opacity(menu->DeleteButton), 1);
  EXPECT_FALSE(menu->PasteButton->object->GetComponent<HasTooltipBehaviour>()->enabled);
  EXPECT_TRUE(menu->DeleteButton->object->GetComponent<HasTooltipBehaviour>()->enabled);

  Click("Delete");
  Frames(2);
  // A reference to a destroyed object tests false, so this shows that the pieces are gone and not
  // merely deselected.
  EXPECT_FALSE(slab);
  EXPECT_FALSE(pillar);
  EXPECT_FALSE(menu->IsShown());
  EXPECT_TRUE(Selection().empty());
}

TEST_F(MapEditorTest, AGroupGrowsWhicheverWayAHandleGoes) {
  const Ref<MapEditorSelectable> slab = Piece("Slab"), pillar = Piece("Pillar");
  SetAction("selectMultiple", true);
  ClickWorld(slab->object->Position() + Vec2(-0.5f, -0.3f));
  ClickWorld(pillar->object->Position() + Vec2(0, 0.5f));
  SetAction("selectMultiple", false);
  Frames(2);
  const Vec2 centre = (slab->object->Position() + pillar->object->Position()) * 0.5f;
  const float apart = Length(slab->object->Position() - pillar->object->Position());

  // The right handle sits at the middle of the group's right edge: the pillar's right side.
  const Vec2 handle{pillar->WorldCorners()[1].x,
                    (slab->WorldCorners()[2].y + pillar->WorldCorners()[1].y) / 2};
  // The handle is pulled inwards, left and down, yet both pieces still grow beyond 1.2 while the
  // gap between them shrinks. Their midpoint stays put, within 0.05, so the group scales about its
  // centre.
  DragWorld(handle, handle + Vec2(-0.5f, -0.5f));
  EXPECT_GT(slab->object->LocalScale().x, 1.2f);
  EXPECT_GT(pillar->object->LocalScale().y, 1.2f);
  EXPECT_LT(Length(slab->object->Position() - pillar->object->Position()), apart);
  EXPECT_NEAR(Length((slab->object->Position() + pillar->object->Position()) * 0.5f - centre), 0, 0.05f);
}

TEST_F(MapEditorTest, TheViewStaysNearTheMap) {
  const Ref<MapEditorCameraBehaviour> view = FindComponent<MapEditorCameraBehaviour>();
  MapEditorGlobal::Instance->MapProperties.MapBounds = {{0, 0}, {100, 50}};
  // The view is put far outside the map and one update must bring it back. It may still stand well
  // beyond the bounds: about 335.68 units right of the edge at 100 and 405.34 below the edge at 0.
  view->object->SetPosition({1e4f, -1e4f});
  Frames();
  EXPECT_NEAR(view->object->Position().x, 435.68f, 0.05f);
  EXPECT_NEAR(view->object->Position().y, -405.34f, 0.05f);
}

// The catalog's canvas is drawn to the sandbox's wider reference, and must still read as a heading.
TEST_F(MapEditorTest, TheCatalogsHeadingIsLargerOnScreenThanTheMenusEntries) {
  // A font size counts in its canvas's own units, so it is multiplied by that canvas's scale;
  // sizes from two canvases can't be compared without this.
  const auto pixels = [](Ref<Text> text) {
    return text->Style().fontSize * text->object->GetComponentInParent<Canvas>()->ScaleFactor();
  };
  const Ref<Text> heading = MapEditorGlobal::Instance->Catalog->Find("Title")->GetComponent<Text>();
  const Ref<Text> entry =
      MapEditorGlobal::Instance->ContextMenu->DeleteButton->object->GetComponentInChildren<Text>();
  EXPECT_GT(pixels(heading), pixels(entry));
}

TEST_F(MapEditorTest, TheWholeMapShowsBesideTheCatalogWhenTheEditorOpens) {
  const MapBounds& map = MapEditorGlobal::Instance->MapProperties.MapBounds;
  const float catalogEdge = RectTransform::Of(*MapEditorGlobal::Instance->Catalog).ScreenBounds().max.x;
  const Vec2 lowest = ToScreen(map.GetMinInUnits()), highest = ToScreen(map.GetMaxInUnits());
  // Min and Max make the comparison independent of the direction in which screen coordinates run,
  // so neither corner is taken to be the lower one on screen.
  EXPECT_GT(Min(lowest.x, highest.x), catalogEdge);
  EXPECT_LT(Max(lowest.x, highest.x), window::Width());
  EXPECT_GT(Min(lowest.y, highest.y), 0);
  EXPECT_LT(Max(lowest.y, highest.y), window::Height());
}

// A screen without keys leaves through the menu's own button, and the tap selects nothing under it.
TEST_F(MapEditorTest, AFingerOpensThePauseMenuAndGoesBackToTheMainMenu) {
  TapAt(WidgetCentre("Open menu"));
  Frames(3);
  ASSERT_TRUE(MapEditorGlobal::Instance->IsPauseMenuOpen());
  EXPECT_TRUE(Selection().empty());
  TapAt(WidgetCentre("Main menu"));
  // The editor's global instance turns null once its scene has been left, which serves as the sign
  // that the main menu is loading.
  EXPECT_TRUE(RunUntil([] { return !MapEditorGlobal::Instance; }));
}

TEST_F(MapEditorTest, DeregisteringAnUnregisteredLockIsAnError) {
  // The editor has just opened and this test has registered no lock, so the call has nothing to
  // release and must log an error.
  MapEditorGlobal::Instance->DeregisterUILock();
  ExpectLoggedError("Somehow deregistered an unregistered UI lock");
}

}  // namespace
}  // namespace game
