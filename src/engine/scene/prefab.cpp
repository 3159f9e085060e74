/*
 * Builds the object tree of a template from its JSON definition when Root is first called, and
 * keeps it for later calls. TemplateBuilder walks the definition twice: Shape creates, copies or
 * removes objects and components and sets the objects' own properties, then Fill reads the members
 * of the components. Both passes use ForEachComponent and so meet the components in the same
 * order. A node that extends another template calls that one's Root, which may build it in the
 * middle of this build.
 */
#include "engine/scene/prefab.h"

#include <nlohmann/json.hpp>

#include "engine/base/service.h"
#include "engine/reflect/definition.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"
#include "engine/scene/object_path.h"
#include "engine/scene/scene_state.h"

namespace engine {
namespace {

/// The entries of `node[key]`, which may be missing.
const Json& Section(const Json& node, const char* key) {
  // Static, because the caller gets a reference that must outlive this call.
  static const Json none = Json::object();
  const auto found = node.find(key);
  if (found == node.end()) return none;
  if (!found->is_object()) throw ContentError(std::string(key) + " > expected an object");
  return *found;
}

template <class T>
T Read(const Json& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

/// Visits the components of the template that `node` applies, if any, and then its own.
void ForEachComponent(const Json& node, const auto& visit) {
  const auto visitAll = [&](const Json& holder) {
    for (const auto& [key, value] : Section(holder, "components").items())
      Within(key, [&, &key = key, &value = value] { visit(ComponentKey::Parse(key), value); });
  };
  // Just the "components" of the applied template count here, not its children or an "apply" of
  // its own. The node's own components are visited afterwards, so where both set a member, the
  // node's value is read last.
  if (node.contains("apply")) {
    const Definition& applied = *FindDefinition(Read<Asset<Prefab>>(node["apply"])->resourcePath);
    Within(applied.Place(), [&] { visitAll(applied.json); });
  }
  visitAll(node);
}

// Removing what is not there is an error, so a misspelt name in a removal is reported.
void Discard(Ref<Entity> entity) {
  if (!entity) throw ContentError("there is no such thing to remove");
  Service<Scene>().DestroyTogether({&entity, 1});
}

/// Builds a template in two passes: first every object and component, so that the second, which
/// sets the members, can refer to any of them.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(const Definition& definition) : definition(definition) {}

  GameObject& Build(const std::string& name) {
    root = &Shape(definition.json, name, nullptr);
    Fill(definition.json, *root);
    return *root;
  }

 private:
  GameObject& Shape(const Json& node, const std::string& name, GameObject* parent) {
    if (!node.is_object()) throw ContentError("expected an object");
    GameObject& object = Start(node, name, parent);
    // Properties come before children, because a new child takes over its parent's layer in Start.
    for (const auto& [key, value] : node.items())
      Within(key, [&, &key = key, &value = value] { SetProperty(object, key, value); });
    ForEachComponent(node,
                     [&](const ComponentKey& key, const Json& value) { ShapeComponent(object, key, value); });
    for (const auto& [key, value] : Section(node, "children").items()) {
      Within(key, [&, &key = key, &value = value] {
        if (value.is_null())
          Discard(object.Find(key));
        else
          Shape(value, key, &object);
      });
    }
    return object;
  }

  /// A copy of the template that `node` extends, else the child that was inherited, else a new object.
  static GameObject& Start(const Json& node, const std::string& name, GameObject* parent) {
    Scene& scene = Service<Scene>();
    // A child is inherited when the parent is a copy of another template. A node of that name
    // without "extends" then changes this child in place instead of adding a second one.
    const Ref<GameObject> inherited = parent ? parent->Find(name) : nullptr;
    if (node.contains("extends")) {
      GameObject& copy = scene.CopyTree(*Read<Asset<Prefab>>(node["extends"])->Root(), parent, true);
      copy.SetName(name);
      if (inherited) {
        // The replacement takes over the position among its siblings, which has to be read before
        // the inherited child is discarded.
        copy.SetSiblingIndex(inherited->SiblingIndex());
        Discard(inherited);
      }
      return copy;
    }
    if (inherited) return *inherited;
    GameObject& object = scene.NewObject(name, parent, true);
    if (parent) object.SetLayer(parent->GetLayer());
    return object;
  }

  static void SetProperty(GameObject& object, const std::string& key, const Json& value) {
    if (key == "position") return object.SetLocalPosition(Read<Vec2>(value));
    if (key == "rotation") return object.SetLocalRotation(Read<float>(value));
    if (key == "scale")
      return object.SetLocalScale(value.is_number() ? Vec2(Read<float>(value)) : Read<Vec2>(value));
    if (key == "name") return object.SetName(Read<std::string>(value));
    if (key == "tag") return object.SetTag(Read<std::string>(value));
    if (key == "layer") return object.SetLayer(Read<Layer>(value));
    if (key == "active") return object.SetActive(Read<bool>(value));
    if (key == "index") return object.SetSiblingIndex(Read<int>(value));
    // The keys let through below are handled by other methods or need no action; anything else is
    // refused, which catches misspelt properties.
    if (key == "static")
      object.isStatic = Read<bool>(value);
    else if (key != "$type" && key != "extends" && key != "apply" && key != "components" && key != "children")
      throw ContentError("an object has no such property");
  }

  static void ShapeComponent(GameObject& object, const ComponentKey& key, const Json& value) {
    if (value.is_null()) return Discard(key.FindOn(object));
    // Inherited or applied already; Fill will change its members.
    if (key.FindOn(object)) return;
    if (!key.type->construct) throw ContentError("this component is abstract");
    object.AddComponent(*key.type);
    // On an object with one HingeJoint, "HingeJoint#3" adds the second, finds no third and ends
    // here.
    if (!key.FindOn(object)) throw ContentError("its number skips one");
  }

  void Fill(const Json& node, GameObject& object) {
    ForEachComponent(node, [&](const ComponentKey& key, const Json& value) {
      if (value.is_null()) return;
      const Ref<Component> component = key.FindOn(object);
      // Numbers count what is left after Shape. If "HingeJoint#2" was found there and "HingeJoint"
      // was removed after it, the second has become the first and this search fails.
      if (!component) throw ContentError("a removal has changed its number");
      ReadJson(value, component->GetType(), component.Get(), {definition.folder, &object, root});
    });
    // Shape may have renamed the child: one listed as "Lid" with the name "Cover" must be sought
    // as "Cover" by now.
    for (const auto& [key, value] : Section(node, "children").items())
      if (!value.is_null())
        Within(key, [&, &key = key, &value = value] { Fill(value, *object.Find(value.value("name", key))); });
  }

  const Definition& definition;
  GameObject* root = nullptr;
};

/// The tree is built when it is first needed, not when the asset is loaded.
bool ReadLater(const Json&, Prefab& prefab) {
  // Root later finds the definition by this path, so a template without one could not be built.
  if (prefab.resourcePath.empty()) throw ContentError("a template is given by its path");
  return true;
}

}  // namespace

ASSET(Prefab) { type.ReadsWith<ReadLater>(); }

Asset<Prefab> Prefab::CopyOf(const GameObject& original) {
  Asset<Prefab> prefab = MakeAsset<Prefab>();
  prefab->name = original.Name();
  // With the root set here, Root returns it without looking for a definition.
  prefab->root = Service<Scene>().CopyTree(original, nullptr, true);
  return prefab;
}

Ref<GameObject> Prefab::Root() const {
  if (root) return root;
  const Definition* definition = FindDefinition(resourcePath);
  if (!definition) throw ContentError("The template \"" + name + "\" is gone");
  // If A extends B and B extends A, building A asks for B's root, which asks for A's again while
  // this flag is still set. Without the check that would recurse until the stack ran out.
  if (building) throw ContentError(resourcePath + " contains itself");
  building = true;
  try {
    Within(definition->Place(), [&] { root = TemplateBuilder(*definition).Build(name); });
  } catch (...) {
    // Otherwise the next call would complain that the template contains itself and hide the real
    // error.
    building = false;
    throw;
  }
  building = false;
  return root;
}

}  // namespace engine
