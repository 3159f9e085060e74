/*
 * Turns one line of JSON into a call on the running game, and the result into one line of JSON
 * back. RunCommand hands the line to Answer, which parses it, wraps it in a Command and looks its
 * "do" up in kCommands. The handler found there reads its arguments through Command, whose getters
 * throw when something is missing or names nothing. Answer makes an "error" object of such an
 * exception, so handlers need no error path of their own. Objects pass from line to line as
 * instance ids: what spawn, instantiate and find give is what "id" takes later.
 */
#include "playtest/commands.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/platform/host.h"
#include "engine/platform/window.h"
#include "engine/reflect/json.h"
#include "engine/render/camera.h"
#include "engine/ui/interface.h"
#include "playtest/playtest.h"

namespace playtest {
namespace {

using namespace engine;

/// Stands for an object's own pose wherever a component's class is named.
constexpr std::string_view kTransform = "Transform";

// Being noreturn, it can end a function that owes a value, as in GetPose. Its text becomes the
// "error" of the answer.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

template <class T>
T As(const Json& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

/// One line's arguments.
class Command {
 public:
  explicit Command(const Json& json) : json(json) {}

  // Also false when the line is valid JSON but no object, such as 5, so that line fails for want
  // of "do".
  bool Has(const char* name) const { return json.contains(name); }
  const Json& operator[](const char* name) const {
    // Has to come first: on a const value, nlohmann's operator[] is undefined for an absent key.
    if (!Has(name)) Fail("\"{}\" is missing", name);
    return json[name];
  }
  template <class T>
  T Get(const char* name) const {
    T value{};
    Within(name, [&] { value = As<T>((*this)[name]); });
    return value;
  }
  // The default covers only an absent name. A value that is there, even null, is read just as a
  // required one is.
  template <class T>
  T Get(const char* name, T absent) const {
    return Has(name) ? Get<T>(name) : absent;
  }
  std::string Text(const char* name) const { return Get<std::string>(name); }

  /// The protocol counts pixels from the top left, as a picture does.
  Vec2 Screen() const {
    const auto position = Get<Vec2>("screen");
    // In a window 720 pixels high, a y of 20 from the top becomes 700 from the bottom.
    return {position.x, window::Size().y - position.y};
  }

  GameObject& Object(const char* name = "id") const {
    const int id = Get<int>(name);
    // The cast also yields null for an entity that is not a GameObject, so such an id is answered
    // like an unknown one.
    auto* object = dynamic_cast<GameObject*>(Entity::FindByInstanceId(id));
    if (!object) Fail("No object has the id {}", id);
    return *object;
  }

  const TypeInfo& ComponentType() const {
    const TypeInfo* type = FindType(Text("type"));
    if (!type || type->kind != TypeKind::Component) Fail("No component type \"{}\"", Text("type"));
    return *type;
  }

  // The member is looked up in the type that the component itself reports, not in the one the line
  // named. Both pointers are borrowed and meant for use within the same command.
  std::pair<Component*, const Member*> Field() const {
    Component* component = Object().GetComponent(ComponentType()).Get();
    if (!component) Fail("{} has no {}", Object().Path(), Text("type"));
    const Member* member = component->GetType().FindMember(Text("field"));
    if (!member) Fail("{} has no field \"{}\"", component->GetType().name, Text("field"));
    return {component, member};
  }

 private:
  // A reference, so the JSON must outlive the command; Answer keeps the parsed line for as long as
  // the handler runs.
  const Json& json;
};

Json Done() { return Json::object(); }

Json Catalog(Playtest& game, const Command&) {
  Json items = Json::array();
  for (const CatalogItem& item : game.Catalog()) {
    items.push_back({{"name", item.name}, {"category", item.category}, {"components", item.components}});
  }
  return {{"items", items}};
}

Json Types(Playtest&, const Command&) {
  Json names = Json::array();
  for (const TypeInfo* type : AllTypes()) {
    if (type->kind == TypeKind::Component) names.push_back(type->name);
  }
  return {{"types", names}};
}

Json Spawn(Playtest& game, const Command& command) {
  const auto root =
      game.SpawnItem(command.Text("item"), command.Get("at", Vec2()), command.Get("flipped", false));
  return {{"id", root->InstanceId()}};
}

Json InstantiateTemplate(Playtest&, const Command& command) {
  const auto prefab = Load<Prefab>(command.Text("template"));
  if (!prefab) Fail("No template \"{}\"", command.Text("template"));
  // Without "at" no position is passed on at all, whereas Spawn falls back to the origin.
  const auto root = command.Has("at") ? Instantiate(prefab, command.Get<Vec2>("at")) : Instantiate(prefab);
  return {{"id", root->InstanceId()}};
}

Json OpenScene(Playtest& game, const Command& command) {
  game.OpenScene(command.Text("name"));
  return Done();
}

Json Frames(Playtest& game, const Command& command) {
  const FrameReport report = game.Frames(command.Get("n", 1), command.Get("draw", false));
  return {{"ms", report.milliseconds},
          {"solver_ms", report.solverMilliseconds},
          {"draw_calls", report.drawCalls}};
}

Json Find(Playtest&, const Command& command) {
  // Null means no filter: a pose is not a component to search for, so "Transform" lists all
  // objects reached. An unknown type fails here, before the search.
  const TypeInfo* type = command.Text("type") == kTransform ? nullptr : &command.ComponentType();
  Found<GameObject> roots;
  if (command.Has("under")) {
    roots.push_back(command.Object("under"));
  } else {
    roots = RootObjects();
  }

  Json objects = Json::array();
  for (const Ref<GameObject> root : roots) {
    for (const Ref<GameObject> object : root->Subtree(Search::IncludeInactive)) {
      if (!type || object->GetComponent(*type))
        objects.push_back({{"id", object->InstanceId()}, {"name", object->Name()}});
    }
  }
  return {{"objects", objects}};
}

Json GetPose(const GameObject& object, const std::string& field) {
  if (field == "position") return WriteJson(object.Position());
  if (field == "rotation") return WriteJson(object.Rotation());
  if (field == "scale") return WriteJson(object.LocalScale());
  if (field == "active") return object.IsActive();
  Fail("{} has no field \"{}\"", kTransform, field);
}

// The setters give nothing back, so each return merely ends the function; only an unknown field
// reaches Fail.
void SetPose(GameObject& object, const std::string& field, const Json& value) {
  if (field == "position") return object.SetPosition(As<Vec2>(value));
  if (field == "rotation") return object.SetRotation(As<float>(value));
  if (field == "scale") return object.SetLocalScale(As<Vec2>(value));
  if (field == "active") return object.SetActive(As<bool>(value));
  Fail("{} has no field \"{}\"", kTransform, field);
}

Json Get(Playtest&, const Command& command) {
  if (command.Text("type") == kTransform)
    return {{"value", GetPose(command.Object(), command.Text("field"))}};
  const auto [component, member] = command.Field();
  return {{"value", WriteMemberJson(*member, component)}};
}

Json Set(Playtest&, const Command& command) {
  if (command.Text("type") == kTransform) {
    SetPose(command.Object(), command.Text("field"), command["value"]);
  } else {
    const auto [component, member] = command.Field();
    ReadMemberJson(command["value"], *member, component);
  }
  return Done();
}

// "Use" goes through Playtest::Activate, with the channel taken from inside "value": {"Channel":
// 1} sends 1, and no value sends 0. Other messages are looked up by name and their payload is
// filled from JSON.
Json Send(Playtest& game, const Command& command) {
  const std::string name = command.Text("message");
  if (name == "Use") {
    // A signal is no plain value: the game has to make it.
    game.Activate(command.Object(),
                  command.Has("value") ? Command(command["value"]).Get<std::uint16_t>("Channel", 0) : 0);
    return Done();
  }

  const MessageInfo* message = FindMessage(name);
  if (!message) Fail("No message \"{}\"", name);
  Value payload;
  // For a message that carries nothing, a "value" in the line is ignored. One that does carry
  // something but gets no "value" is sent with the payload as Value constructs it.
  if (message->payload) {
    if (!message->payload->IsValue()) Fail("What \"{}\" carries cannot be written as JSON", name);
    payload = Value(*message->payload);
    if (command.Has("value")) ReadJson(command["value"], *message->payload, payload.Data());
  }
  command.Object().Send(message->id, payload.Data());
  return Done();
}

// What the line leaves out is taken from the main camera, so "size" alone zooms in place. With no
// camera, the view is the origin at size 5.
Json MoveCamera(Playtest& game, const Command& command) {
  const Ref<Camera> camera = Camera::Main();
  game.LookAt(command.Get("at", camera ? camera->object->Position() : Vec2()),
              command.Get("size", camera ? camera->orthographicSize : 5.0f));
  return Done();
}

Json Shot(Playtest& game, const Command& command) {
  game.Shot(command.Text("file"));
  return Done();
}

// "world" wins when both are given. With neither, Screen fails over the missing "screen", so a
// touch needs a point even to lift the finger.
Vec2 PointOf(Playtest& game, const Command& command) {
  return command.Has("world") ? game.ToScreen(command.Get<Vec2>("world")) : command.Screen();
}

// Posts the move, then the buttons, then the wheel. No frame follows the last of these, so a
// "frames" command has to come next for the game to see them.
Json Mouse(Playtest& game, const Command& command) {
  const bool moves = command.Has("screen") || command.Has("world");
  if (moves) game.MoveMouse(PointOf(game, command));
  // A hand moves the mouse before it presses: the game sees the pointer over its target for a frame first.
  if (moves && (command.Has("left") || command.Has("right") || command.Has("middle"))) game.Frames(1);
  // A button that the line does not name keeps its state; to release one, send it as false.
  for (const auto& [name, button] :
       {std::pair{"left", Key::MouseLeft}, {"right", Key::MouseRight}, {"middle", Key::MouseMiddle}}) {
    if (command.Has(name)) game.SetKey(button, command.Get<bool>(name));
  }
  if (const float notches = command.Get("wheel", 0.0f); notches != 0) game.TurnWheel(notches);
  return Done();
}

Json Finger(Playtest& game, const Command& command) {
  game.SetFinger(command.Get("finger", 0), PointOf(game, command), command.Get("down", true));
  return Done();
}

// "action" takes precedence over "key". The key stays down until a later line sends "down" as
// false.
Json PressKey(Playtest& game, const Command& command) {
  const bool down = command.Get("down", true);
  if (command.Has("action")) {
    game.SetAction(command.Text("action"), down);
  } else {
    const std::optional<Key> key = KeyNamed(command.Text("key"));
    if (!key) Fail("No key \"{}\"", command.Text("key"));
    game.SetKey(*key, down);
  }
  return Done();
}

Json Type(Playtest& game, const Command& command) {
  game.TypeText(command.Text("text"));
  return Done();
}

Json Widgets(Playtest&, const Command&) {
  Json widgets = Json::array();
  for (const ui::VisibleWidget& widget : ui::VisibleWidgets()) {
    const Bounds& bounds = widget.bounds;
    // The rectangle is left, top, width and height from the top left, the reverse of Screen's
    // flip. In a window 720 high, bounds from y 600 to 700 give a top of 20 and a height of 100.
    const std::array rect = {bounds.min.x, window::Size().y - bounds.max.y, bounds.Size().x, bounds.Size().y};
    widgets.push_back({{"name", widget.name}, {"text", widget.text}, {"rect", WriteJson(rect)}});
  }
  return {{"widgets", widgets}};
}

// Unlike the mouse and touch commands, this runs the frames that the gesture needs before it
// answers.
Json Click(Playtest& game, const Command& command) {
  if (command.Get("touch", false)) {
    game.Tap(command.Text("text"));
  } else {
    game.Click(command.Text("text"));
  }
  return Done();
}

// The calendar stands still; this chooses the moment that it shows.
Json SetClock(Playtest&, const Command& command) {
  const auto parts = command.Get<std::vector<int>>("at");
  // Checked before the indexing below, which relies on exactly six parts.
  if (parts.size() != 6) Fail("\"at\" takes a year, month, day, hour, minute and second");
  host::Overridden().now = host::DateTime{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
  return Done();
}

// Taking empties the log, so each entry is reported by one call only.
Json TakeLog(Playtest& game, const Command&) {
  const LogReport log = game.TakeLog();
  return {{"errors", log.errors}, {"warnings", log.warnings}, {"notifications", log.notifications}};
}

// The verbs of the protocol. A new handler needs this signature and an entry here, or Answer
// cannot reach it.
constexpr std::pair<std::string_view, Json (*)(Playtest&, const Command&)> kCommands[] = {
    {"catalog", Catalog}, {"types", Types},   {"spawn", Spawn},       {"instantiate", InstantiateTemplate},
    {"scene", OpenScene}, {"frames", Frames}, {"find", Find},         {"get", Get},
    {"set", Set},         {"send", Send},     {"mouse", Mouse},       {"touch", Finger},
    {"key", PressKey},    {"type", Type},     {"camera", MoveCamera}, {"shot", Shot},
    {"ui", Widgets},      {"click", Click},   {"log", TakeLog},       {"clock", SetClock},
};

// The Fail for an unknown verb is caught by the handler below, like those of the commands. A
// failure undoes nothing: a mouse move already posted stays posted when a button's value then
// proves unreadable.
Json Answer(Playtest& game, std::string_view line) {
  try {
    const Json json = Json::parse(line);
    const Command command(json);
    const std::string verb = command.Text("do");
    for (const auto& [name, run] : kCommands) {
      if (name == verb) return run(game, command);
    }
    Fail("No command \"{}\"", verb);
  } catch (const std::exception& failure) {
    return {{"error", failure.what()}};
  }
}

}  // namespace

std::string RunCommand(Playtest& game, std::string_view line) {
  // An indent of -1 keeps the answer on one line. Invalid UTF-8, say in an object's name, is
  // replaced, since dump would otherwise throw here, outside Answer's try.
  return Answer(game, line).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace playtest
