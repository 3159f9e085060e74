/*
 * Keeps the one table of described types and message names. Static Registration objects queue
 * descriptions in `pending`, and RegisterTypes drains that queue through Register, which runs a
 * class's description after its base's. Only when the whole batch is described are reference
 * holders marked and members checked, because both look into the types of members. The batch is
 * the tail of `sorted` until the final sort mixes it in, so that sort has to come last.
 */
#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/symbol.h"
#include "engine/platform/log.h"
#include "engine/reflect/describe.h"

namespace engine {
namespace {

struct Pending {
  // Not copied until the description runs, so the text must live at least that long.
  const char* name;
  const std::type_info* rtti;
  TypeInfo& (*slot)();
  void (*describe)(TypeInfo&);
};

struct Registry {
  std::unordered_map<std::type_index, Pending> pending;
  std::unordered_map<std::type_index, TypeInfo*> byRtti;
  std::unordered_map<std::string, TypeInfo*, TextHash, std::equal_to<>> byName;
  std::vector<const TypeInfo*> sorted;
  // Indexed by MessageId. A deque leaves its elements in place as it grows at the end, so the
  // pointers and names handed out stay good.
  std::deque<MessageInfo> messages;
  int componentClasses = 0;
};

Registry& TheRegistry() {
  static Registry& registry = *new Registry;  // never destroyed: used during static initialisation and exit
  return registry;
}

/// The base that shares a class's address, as the compiler's own type information gives it.
/// Asking the compiler means that no description can name the wrong base, or forget it.
const std::type_info* FirstBase(const std::type_info& rtti) {
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&rtti)) return single->__base_type;
  if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&rtti)) {
    // Inherited members keep their offsets and handlers get the same owner address, so a base
    // counts only if it starts where the class does. A class that adds the first virtual function
    // to a plain base usually has that base at offset 8 on a 64-bit platform, and gets no base
    // here.
    const abi::__base_class_type_info& first = several->__base_info[0];
    if (!first.__is_virtual_p() && first.__offset() == 0) return first.__base_type;
  }
  return nullptr;
}

/// Runs the description of `rtti`, after those of its bases. Null if it has none.
TypeInfo* Register(const std::type_info& rtti, std::string_view mod) {
  Registry& registry = TheRegistry();
  if (const auto done = registry.byRtti.find(rtti); done != registry.byRtti.end()) return done->second;
  // Taken out of the queue before the description runs, while `node` keeps the entry alive for the
  // rest of the function.
  const auto node = registry.pending.extract(rtti);
  if (!node) return nullptr;
  const Pending& entry = node.mapped();

  TypeInfo& type = entry.slot();
  // Climbs past bases that have no description. If C derives from B and B from A, and only B is
  // undescribed, the base of C becomes A.
  for (const std::type_info* base = FirstBase(rtti); base && !type.base; base = FirstBase(*base))
    type.base = Register(*base, mod);
  // The inherited lists are copied before `describe` runs, so that the description can replace
  // single entries or choose another `order`.
  if (const TypeInfo* base = type.base) {
    type.members = base->members;
    type.operations = base->operations;
    type.handlers = base->handlers;
    type.answers = base->answers;
    type.marks = base->marks;
    type.order = base->order;
  }
  type.name = entry.name;
  type.fullName = ReadableName(rtti);
  type.builtIn =
      type.fullName.starts_with("engine::") && type.fullName.find("(anonymous") == std::string::npos;
  type.mod = mod;
  type.rtti = &rtti;
  entry.describe(type);

  // The base has finished registering by now, so a component class has a higher index than its
  // base.
  if (type.kind == TypeKind::Component) type.index = registry.componentClasses++;
  registry.byRtti[rtti] = &type;
  registry.sorted.push_back(&type);
  // The first type keeps the name. The second can still be found by its type_info.
  if (!registry.byName.emplace(type.name, &type).second) LogError("Two types are named {}", type.name);
  return &type;
}

/// Repeats until nothing changes, since structures may hold one another in any order.
void FindReferenceHolders(std::span<const TypeInfo* const> types) {
  bool changed = true;
  // Sets `changed` only when the flag was not yet set. Flags are never cleared here, so the passes
  // must come to an end.
  const auto mark = [&](const TypeInfo& type) {
    changed |= !std::exchange(const_cast<TypeInfo&>(type).holdsReferences, true);
  };
  // Looks through lists and optionals, which have a `count`, and marks them on the way. Other
  // types answer with the flag they already have.
  const auto holds = [&](const auto& self, const TypeInfo& type) -> bool {
    if (type.count && self(self, *type.element)) mark(type);
    return type.holdsReferences;
  };
  // If A holds a list of B, B holds a Ref and A comes first, the first pass marks B, the second
  // marks the list and A, and the third finds nothing new.
  while (std::exchange(changed, false)) {
    for (const TypeInfo* type : types) {
      for (const Member& member : type->members)
        if (holds(holds, *member.type) && type->kind == TypeKind::Struct) mark(*type);
      // Called for its marks alone: a list may occur as a parameter and in no member.
      for (const Operation& operation : type->operations)
        if (operation.parameter) holds(holds, *operation.parameter);
    }
  }
}

void Check(TypeInfo& type) {
  // The base chain was built from the first base at offset zero, so a component that inherits
  // something else first does not reach Component. Without `construct` it counts as abstract.
  if (type.kind == TypeKind::Component && !type.IsA(TypeOf<Component>())) {
    LogError("The first base of {} must be a component", type.name);
    type.construct = nullptr;
  }
  for (Member& member : type.members) {
    if (member.persistence == Persistence::Runtime || (member.type->IsValue() && member.IsWritable()))
      continue;
    LogError("{}::{} cannot be authored or saved: it cannot be set, or its type is not registered", type.name,
             member.name);
    // The member stays visible to tools, but no longer claims a persistence that its type cannot
    // support.
    member.persistence = Persistence::Runtime;
  }
}

}  // namespace

detail::Registration::Registration(const char* name, const std::type_info& rtti, TypeInfo& (*slot)(),
                                   void (*describe)(TypeInfo&)) {
  // `emplace` does not replace an entry, so the earlier description stays queued.
  if (!TheRegistry().pending.emplace(rtti, Pending{name, &rtti, slot, describe}).second)
    LogError("{} is described twice", name);
}

void RegisterTypes(std::string_view mod) {
  Registry& registry = TheRegistry();
  if (registry.pending.empty()) return;
  // Register appends to `sorted`, so whatever lies beyond this count is new.
  const size_t known = registry.sorted.size();
  while (!registry.pending.empty()) {
    const std::type_info& rtti = *registry.pending.begin()->second.rtti;
    Register(rtti, mod);
    // Register takes the entry out itself, except when the type was registered before. Then this
    // erase is what lets the loop end.
    registry.pending.erase(rtti);
  }
  const std::span added(registry.sorted.begin() + known, registry.sorted.end());
  FindReferenceHolders(added);
  for (const TypeInfo* type : added) Check(const_cast<TypeInfo&>(*type));
  std::sort(registry.sorted.begin(), registry.sorted.end(),
            [](auto* a, auto* b) { return a->name < b->name; });
}

std::vector<const TypeInfo*> RegisterTypes(std::span<const TypeDescription> types, std::string_view mod) {
  Registry& registry = TheRegistry();
  for (size_t i = 0; i < types.size(); ++i) {
    const TypeDescription& type = types[i];
    // Compares with the earlier entries of the same batch, which the registry does not know yet.
    // For the names A, B, A the third finds the first.
    const bool repeated = std::any_of(
        types.begin(), types.begin() + static_cast<ptrdiff_t>(i),
        [&](const TypeDescription& earlier) { return earlier.name == std::string_view(type.name); });
    if (repeated || registry.byRtti.contains(*type.rtti) || registry.byName.contains(type.name))
      throw std::invalid_argument(fmt::format("A class named {} exists already", type.name));
  }
  // Queued only after every entry has passed the checks, so a clash throws with the queue
  // untouched.
  for (const TypeDescription& type : types)
    registry.pending.emplace(*type.rtti, Pending{type.name, type.rtti, type.slot, type.describe});
  RegisterTypes(mod);
  std::vector<const TypeInfo*> registered;
  // Looked up one by one, since `sorted` is in order of name and bases may have been registered
  // before their turn.
  for (const TypeDescription& type : types) registered.push_back(registry.byRtti.at(*type.rtti));
  return registered;
}

std::span<const TypeInfo* const> AllTypes() { return TheRegistry().sorted; }

const TypeInfo* FindType(std::string_view name) {
  const auto found = TheRegistry().byName.find(name);
  return found != TheRegistry().byName.end() ? found->second : nullptr;
}

const TypeInfo* FindType(const std::type_info& rtti) {
  const auto found = TheRegistry().byRtti.find(rtti);
  return found != TheRegistry().byRtti.end() ? found->second : nullptr;
}

std::string ReadableName(const std::type_info& rtti) {
  // The demangled text is allocated with malloc, hence `free`. On failure it is null and the raw
  // name serves instead.
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(rtti.name(), nullptr, nullptr, nullptr), std::free);
  return name ? name.get() : rtti.name();
}

const MessageInfo* FindMessage(std::string_view name) {
  for (const MessageInfo& message : TheRegistry().messages)
    if (message.name == name) return &message;
  return nullptr;
}

const std::string& MessageName(MessageId id) { return TheRegistry().messages.at(id).name; }

MessageId detail::InternMessage(std::string_view name) {
  if (const MessageInfo* known = FindMessage(name)) return known->id;
  auto& messages = TheRegistry().messages;
  // The size before the append is the index that the new message gets, which is what lets an id
  // index the deque.
  return messages.emplace_back(MessageInfo{std::string(name), static_cast<MessageId>(messages.size())}).id;
}

void detail::TypeBuilderBase::Add(Members members, Persistence persistence) {
  for (const MemberDeclaration& declared : members) {
    Member member{declared.name, &declared.type(), persistence, declared.offset, declared.get, declared.set};
    // Done before the comparison below, which needs the final name: `Speed` becomes `speed`.
    if (declared.lowerCamel) member.name[0] = static_cast<char>(std::tolower(member.name[0]));
    // A member declared again replaces the inherited one and moves to the end of the list.
    std::erase_if(info.members, [&](const Member& inherited) { return inherited.name == member.name; });
    info.members.push_back(std::move(member));
  }
}

void detail::TypeBuilderBase::Operations(std::initializer_list<OperationDeclaration> operations) {
  for (const OperationDeclaration& declared : operations) {
    std::erase_if(info.operations,
                  [&](const Operation& inherited) { return inherited.name == declared.name; });
    info.operations.push_back({declared.method, declared.name, declared.parameter});
  }
}

void detail::TypeBuilderBase::Enumerators(std::initializer_list<EnumeratorDeclaration> enumerators) {
  for (const EnumeratorDeclaration& declared : enumerators)
    info.enumerators.push_back({declared.name, declared.value});
}

void detail::TypeBuilderBase::AddHandler(std::string_view message, const TypeInfo* payload,
                                         BoundMethod handler) {
  const MessageId id = InternMessage(message);
  const TypeInfo*& known = TheRegistry().messages[id].payload;
  if (known && known != payload) LogError("Two messages are named {}", message);
  known = payload;
  // With two handlers and id 5 the list grows to six. The gaps have a null thunk and must not be
  // called, and `answers` records the ids that were added.
  if (info.handlers.size() <= id) info.handlers.resize(id + 1);
  info.handlers[id] = handler;
  info.answers.Add(id);
}

Marks& detail::TypeBuilderBase::MarksOf(std::string_view member) {
  const Member* found = info.FindMember(member);
  // A member has to be added before it is marked. Members are copies of the base's, so marking an
  // inherited one leaves the base as it was.
  if (!found) throw std::logic_error(fmt::format("{} has no member {} to mark", info.name, member));
  return const_cast<Member*>(found)->marks;
}

}  // namespace engine
