/*
 * Copies a component's state into a `ComponentPrototype` and puts it back on a component of the
 * same type. `Of` sorts the saved members into properties, plain fields and references, the last
 * kept as identities. `InjectIntoComponent` restores the values; `LinkReferencesToComponent` is a
 * separate step, since it needs a pool that already maps identities to objects. Capturing and
 * restoring share the `ShouldSerialise` tests, so a stored name cannot reach a member that
 * capturing would skip.
 */
#include "engine/reflect/type.h"
#include "state/object_state.h"
#include "state/serialise_instructions.h"

namespace game {
namespace {

/// Plain values and arrays of them, with nothing inside that points to an object or an asset.
bool IsSerialisableType(const TypeInfo& type) {
  // The recursion ends at a type with neither element nor members, which passes because `all_of`
  // is true for an empty range. An array of structs is judged by its element, then by each member
  // of that struct.
  if (type.holdsReferences || type.kind == TypeKind::Asset) return false;
  if (type.element) return IsSerialisableType(*type.element);
  return std::all_of(type.members.begin(), type.members.end(),
                     [](const Member& member) { return IsSerialisableType(*member.type); });
}

void CaptureReference(const Component& component, const Member& field, ComponentPrototype& prototype) {
  Ref<Entity> target;
  // The field's exact type is known only through its `TypeInfo`, so that type copies the reference
  // into a general `Ref<Entity>`.
  field.type->Copy(&target, field.Address(&component));
  const Ref<Component> targetComponent = target.As<Component>();
  const Ref<GameObject> object = targetComponent ? Ref(targetComponent->object) : target.As<GameObject>();
  const auto identity = object ? object->GetComponent<SerialisableIdentity>() : nullptr;
  // An empty reference, or a target without a `SerialisableIdentity`, stores nothing, and linking
  // then leaves the field alone. The class kept is the one the field declares; null means that the
  // link is to the object itself.
  if (identity)
    prototype.storedReferenceFields.Add(
        field.name, {identity->UniqueIdentity, targetComponent ? field.type->element : nullptr});
}

void Inject(Component& target, const OrderedMap<std::string, Value>& values, bool (*allowed)(const Member&),
            std::string_view kind) {
  const TypeInfo& type = target.GetType();
  for (const auto& [name, value] : values) {
    const Member* member = type.FindMember(name);
    if (!member || !value || !allowed(*member)) continue;
    try {
      // Caught for each member, so a value that cannot be set costs only that member.
      member->Set(&target, value);
    } catch (const std::exception& error) {
      LogWarning("Cannot set {} {} on {}: {}", kind, name, type.name, error.what());
    }
  }
}

}  // namespace

bool ComponentPrototype::ShouldSerialiseField(const Member& member) {
  return member.persistence == Persistence::Saved && member.IsField() &&
         (member.type->kind == TypeKind::Reference || IsSerialisableType(*member.type));
}

bool ComponentPrototype::ShouldSerialiseProperty(const Member& member) {
  return member.persistence == Persistence::Saved && !member.IsField() && IsSerialisableType(*member.type);
}

ComponentPrototype ComponentPrototype::Of(const Component& component) {
  ComponentPrototype prototype{component.enabled, &component.GetType()};
  for (const Member& member : prototype.Type->members) {
    try {
      if (ShouldSerialiseProperty(member))
        prototype.storedProperties.Add(member.name, member.Get(&component));
      else if (!ShouldSerialiseField(member))
        continue;
      else if (member.type->kind == TypeKind::Reference)
        CaptureReference(component, member, prototype);
      else
        prototype.storedFields.Add(member.name, member.Get(&component));
    } catch (const std::exception& error) {
      LogWarning("{}", error.what());
    }
  }
  return prototype;
}

void ComponentPrototype::InjectIntoComponent(Component& target) const {
  // The types must be identical: a derived class is refused, and so is a prototype without a type.
  // This comes before the first write, so a refused target stays unchanged.
  if (Type != &target.GetType())
    throw std::invalid_argument(
        fmt::format("Cannot map objects of different types\nattempt to map {} onto {}",
                    Type ? Type->name : "", target.GetType().name));
  target.enabled = Enabled;
  Inject(target, storedFields, ShouldSerialiseField, "field");
  // Properties come after the fields, so what their setters do is not overwritten by a stored
  // field.
  Inject(target, storedProperties, ShouldSerialiseProperty, "property");
}

void ComponentPrototype::LinkReferencesToComponent(Component& target, const ReferencePool& pool) const {
  for (const auto& [name, link] : storedReferenceFields) {
    const Member* field = target.GetType().FindMember(name);
    if (!field || !ShouldSerialiseField(*field)) continue;
    const auto found = pool.find(link.UniqueIdentity);
    if (found == pool.end()) {
      LogWarning("{} at {}\nNo object with identity {} found", name, target.Describe(),
                 link.UniqueIdentity.ToString());
      continue;
    }
    Ref<Entity> linked = found->second;
    // The pool holds whole objects; a link with a component class is narrowed to that component
    // here.
    if (linked && link.ComponentType) linked = found->second->GetComponent(*link.ComponentType);
    // The pool's entry may be empty or the object may lack the component; the field then keeps its
    // value, without a warning.
    if (!linked) continue;
    // The link may come from a file, so its class is not taken on trust.
    if (field->type->kind == TypeKind::Reference && linked->GetType().IsA(*field->type->element))
      field->type->Copy(field->Address(&target), &linked);
    else
      LogWarning("Cannot set field {} on {}: it is of another type", name, target.GetType().name);
  }
}

}  // namespace game
