/*
 * Feeds one-line JSON commands to playtest::RunCommand and checks both the JSON answer and what
 * happened in the engine. Ask is the way in: it fills in the dial's id, runs the line against the
 * fixture and parses the reply. A command that succeeds with nothing to report answers an empty
 * object, and one that fails answers an object with "error". Effects carry over from one Ask to
 * the next within a test, and input may need a frame to pass before it shows.
 */
#include "playtest/commands.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/controls/button.h"
#include "interaction/input/input_system.h"
#include "support/engine_test.h"

namespace engine {
namespace {

MESSAGE(TurnDial, float);

class Dial : public Component {
 public:
  float reading = 0;
  Ref<GameObject> twin;

  void Turn(float amount) { reading += amount; }
};

// Commands find a component's parts by what is registered here: get and set look up reading and
// twin by name, and send hands the value of "TurnDial" to Turn.
COMPONENT(Dial) {
  type.Saved(FIELDS(reading, twin));
  type.Receives<TurnDial>(&Dial::Turn);
}

class CommandsTest : public EngineTest {
 protected:
  /// "#id" stands for the dial's object.
  Json Ask(std::string line) {
    // The search starts from the front after each replacement, so a line may hold several; it ends
    // because the digits put in contain no "#id".
    for (std::size_t at = 0; (at = line.find("#id")) != std::string::npos;) {
      line.replace(at, 3, std::to_string(dial->object->InstanceId()));
    }
    return Json::parse(playtest::RunCommand(*this, line));
  }

  // Members are initialised in order of declaration, so panel has to stand before dial, whose
  // object is created as its child.
  Ref<GameObject> panel = CreateObject("Panel");
  Ref<Dial> dial = CreateObject("Knob", panel)->AddComponent<Dial>();
};

TEST_F(CommandsTest, FindReadWriteAndSend) {
  const int id = dial->object->InstanceId();
  EXPECT_THAT(Ask(R"({"do":"types"})")["types"].get<std::vector<std::string>>(), testing::Contains("Dial"));
  EXPECT_EQ(Ask(R"({"do":"find","type":"Dial"})")["objects"], Json::array({{{"id", id}, {"name", "Knob"}}}));

  EXPECT_EQ(Ask(R"({"do":"set","id":#id,"type":"Dial","field":"reading","value":2})"), Json::object());
  EXPECT_EQ(Ask(R"({"do":"send","id":#id,"message":"TurnDial","value":0.5})"), Json::object());
  EXPECT_EQ(Ask(R"({"do":"get","id":#id,"type":"Dial","field":"reading"})")["value"], 2.5);

  Ask(R"({"do":"set","id":#id,"type":"Dial","field":"twin","value":#id})");
  EXPECT_EQ(Ask(R"({"do":"get","id":#id,"type":"Dial","field":"twin"})")["value"], id);

  // Commands speak of world positions: with the parent at (10, 0), setting (11, 2) leaves a local
  // position of (1, 2), and get gives (11, 2) back.
  panel->SetPosition({10, 0});
  Ask(R"({"do":"set","id":#id,"type":"Transform","field":"position","value":[11,2]})");
  EXPECT_EQ(dial->object->LocalPosition(), Vec2(1, 2));
  EXPECT_EQ(Ask(R"({"do":"get","id":#id,"type":"Transform","field":"position"})")["value"], Json({11, 2}));
}

TEST_F(CommandsTest, InputCountsFromTheTopLeftAndHolds) {
  Ask(R"({"do":"mouse","screen":[100,20],"left":true})");
  Ask(R"({"do":"key","key":"F","down":true})");
  Ask(R"({"do":"frames","n":3})");
  // The command counts y down from the top, the engine up from the bottom: 20 on a screen 720 high
  // becomes 720 - 20 = 700.
  EXPECT_EQ(input::PointerPosition(), Vec2(100, 700));
  EXPECT_TRUE(input::Held(Key::MouseLeft) && input::Held(Key::F));
  EXPECT_FALSE(window::HasGraphics()) << "nothing was drawn";
}

TEST_F(CommandsTest, ThePictureAndTheMouseAgreeOnWhereThingsAre) {
  panel->SetPosition({12, 3});
  panel->AddComponent<SpriteRenderer>()->sprite = Load<Sprite>("Sprites/Crate");
  Ask(R"({"do":"camera","at":[10,0],"size":4})");
  Ask(R"({"do":"mouse","world":[12,3]})");
  const std::string file = DataFolder() / "shot.png";
  EXPECT_EQ(Ask(Json({{"do", "shot"}, {"file", file}}).dump()), Json::object());

  // Size 4 is half the height of the view, so 720 pixels give 90 to a unit. (12, 3) is 2 right of
  // and 3 above the camera: 640 + 180 = 820 and 360 + 270 = 630.
  EXPECT_LT(Distance(input::PointerPosition(), {820, 630}), 0.01f);
  const Pixmap picture = Pixmap::Decode(ReadFile(file)).value();
  EXPECT_NE(picture.At(820, 630), picture.At(0, 0));
  // The same spot mirrored top to bottom, 720 - 630 = 90, must show background, or the picture
  // would be upside down.
  EXPECT_EQ(picture.At(820, 90), picture.At(0, 0));

  window::SetResolution(1400, 900);
  const Vec2 crate = ToScreen({12, 3});
  EXPECT_NE(Shot().At(crate.x, crate.y), picture.At(0, 0)) << "the surface grows with the window";
}

TEST_F(CommandsTest, WidgetsAreListedAndClickedByTextOrName) {
  Ask(R"({"do":"scene","name":"Busy"})");
  int clicks = 0;
  const Ref<Button> button = FindComponent<Button>();
  button->onClick.Add(button, [&] { ++clicks; });

  const Json widget = Ask(R"({"do":"ui"})")["widgets"].at(0);
  EXPECT_EQ(widget["name"], "Stop");
  EXPECT_EQ(widget["text"], "Freeze");
  EXPECT_THAT(widget["rect"].get<std::vector<float>>(),
              testing::Pointwise(testing::FloatNear(0.01f), {100.0f, 40.0f, 200.0f, 80.0f}));

  Ask(R"({"do":"click","text":"Freeze"})");
  // "text" matches an object's name as well as its label, so this click reaches the same button,
  // now as a touch.
  Ask(R"({"do":"click","text":"Stop","touch":true})");
  EXPECT_EQ(clicks, 2);
  button->object->SetActive(false);
  EXPECT_TRUE(Ask(R"({"do":"click","text":"Freeze"})").contains("error"));
}

TEST_F(CommandsTest, AnActionIsPressedWithItsModifier) {
  game::InputSystem::Actions()["leap"] =
      std::make_shared<game::InputAction>(Key::Z, Key::LeftControl, game::ActionUniverse::All);
  // Leap is Z with LeftControl, so the command has to press the modifier too for Down to be true.
  Ask(R"({"do":"key","action":"leap","down":true})");
  Frames();
  EXPECT_TRUE(game::InputSystem::Down("leap"));
  Ask(R"({"do":"key","action":"leap","down":false})");
  Frames();
  EXPECT_TRUE(game::InputSystem::Up("leap"));
}

TEST_F(CommandsTest, AFailureIsAnAnswer) {
  // Ask parses each reply, so even the line with \xff, which is not valid UTF-8, must be answered
  // with JSON that parses.
  for (const char* line : {"nonsense \xff", "[]", R"({"do":"dance"})", R"({"do":"frames","n":"many"})",
                           R"({"do":"get","id":999999,"type":"Dial","field":"reading"})",
                           R"({"do":"get","id":#id,"type":"Dial","field":"missing"})",
                           R"({"do":"set","id":#id,"type":"Dial","field":"reading","value":"x"})",
                           R"({"do":"find","type":"Missing"})", R"({"do":"key","key":"Missing"})",
                           R"({"do":"clock","at":[2025,12,5]})"}) {
    EXPECT_TRUE(Ask(line).contains("error")) << line;
  }
}

TEST_F(CommandsTest, TheClockShowsTheMomentItIsSetTo) {
  EXPECT_EQ(Ask(R"({"do":"clock","at":[2025,12,5,1,30,7]})"), Json::object());
  const host::DateTime now = host::LocalNow();
  EXPECT_EQ(std::tuple(now.year, now.month, now.day, now.hour, now.minute, now.second),
            std::tuple(2025, 12, 5, 1, 30, 7));
}

TEST_F(CommandsTest, TheLogIsGivenOnce) {
  LogError("bad");
  LogWarning("odd");
  // Comparing the dump pins the order of the keys too. The first request takes the entries, so the
  // second finds no errors.
  EXPECT_EQ(Ask(R"({"do":"log"})").dump(), R"({"errors":["bad"],"warnings":["odd"],"notifications":[]})");
  EXPECT_TRUE(Ask(R"({"do":"log"})")["errors"].empty());
}

}  // namespace
}  // namespace engine
