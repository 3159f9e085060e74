/*
 * Parses a binary object file in one pass into a flat table of entries, then answers questions
 * about it through Node, which is a document and an index into that table. An entry's children
 * follow it directly, and next is the index just past its last descendant, so siblings are reached
 * by jumping. References keep the index of their target, and payloads stay as offsets into the
 * bytes, which must therefore outlive the document. Sizes are checked while parsing, and reads
 * made later through nodes draw on a work budget.
 */
#include <cstring>
#include <limits>
#include <utility>

#include "engine/render/text/utf8.h"
#include "state/contraptions/object_graph.h"

namespace game::graph {
namespace {

constexpr int kDeepestNesting = 64;
// A file of 1000 bytes allows 8000 units of work, counted in bytes of payload read and children
// listed.
constexpr size_t kWorkPerByte = 8;
constexpr size_t kStringHeader = 5;  // the flag and the count

void Require(bool condition, const char* complaint) {
  if (!condition) throw MalformedFile(complaint);
}

template <class T>
T Read(std::string_view bytes) {
  T value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

/// `string` is the whole of one, with its header.
std::string DecodeString(std::string_view string) {
  const size_t width = string[0] ? 2 : 1;
  std::u32string characters;
  for (size_t i = kStringHeader; i < string.size(); i += width) {
    const char32_t unit = width == 2 ? Read<char16_t>(string.substr(i)) : static_cast<uint8_t>(string[i]);
    // Joins a low surrogate to the high one before it: 0xd83d then 0xde00 gives 0x10000 + (0x3d <<
    // 10) + 0x200, which is 0x1f600. A lone surrogate stays as it is.
    if (unit >> 10 == 0xdc00 >> 10 && !characters.empty() && characters.back() >> 10 == 0xd800 >> 10)
      characters.back() = 0x10000 + ((characters.back() & 0x3ff) << 10) + (unit & 0x3ff);
    else
      characters += unit;
  }
  return engine::utf8::Encode(characters);
}

/// Of the entries whose payload has a fixed size.
std::optional<size_t> PayloadSize(Code code) {
  switch (code) {
    case Code::Null: return 0;
    case Code::Int8:
    case Code::UInt8:
    case Code::Boolean: return 1;
    case Code::Int16:
    case Code::UInt16:
    case Code::Character: return 2;
    case Code::Int32:
    case Code::UInt32:
    case Code::Float:
    case Code::ExternalIndex: return 4;
    case Code::Int64:
    case Code::UInt64:
    case Code::Double: return 8;
    case Code::Decimal:
    case Code::Guid:
    case Code::ExternalGuid: return 16;
    default: return std::nullopt;
  }
}

}  // namespace

class Document::Parser {
 public:
  explicit Parser(Document& document) : document(document), rest(document.bytes) {}

  void ParseEntry(int depth) {
    // The root is at depth 0, so 63 is the deepest allowed. This bounds the recursion through
    // ParseUntil.
    Require(depth < kDeepestNesting, "nested too deeply");
    const auto index = static_cast<uint32_t>(document.entries.size());
    document.entries.emplace_back();
    // Kept in a local and stored by index at the end, because parsing the children grows entries
    // and would leave a reference to its element dangling.
    Entry entry = TakeCodeAndName();
    entry.target = index;
    switch (entry.code) {
      case Code::Object:
      case Code::Struct: ParseNode(entry, depth); break;
      case Code::Array: {
        const auto count = Take<int64_t>();
        // The count in the file is compared with the children found, so no memory is set aside on
        // its word.
        Require(ParseUntil(Code::EndOfArray, depth) == count, "an array has the wrong length");
        break;
      }
      case Code::Reference: entry.target = Lookup(objects); break;
      default: ParsePayload(entry);
    }
    // With the descendants added, the size is the index after them: a node at 3 with two plain
    // members at 4 and 5 gets 6.
    entry.next = static_cast<uint32_t>(document.entries.size());
    document.entries[index] = entry;
  }

  bool AtEnd() const { return rest.empty(); }

 private:
  using Table = std::unordered_map<int32_t, uint32_t>;

  Entry TakeCodeAndName() {
    const auto byte = Take<uint8_t>();
    const Code code{byte};
    if (code == Code::Array || code == Code::PrimitiveArray) return {code};
    // The named code of a pair is the odd one, but for the last pair.
    const bool named = (byte % 2 == 1) == (code < Code::ExternalString);
    // A nameless code is its named twin plus one, so taking one off leaves a single code for the
    // later switches. Name 0 stands for none.
    return {static_cast<Code>(byte - !named), named ? TakeText() : 0};
  }

  void ParseNode(Entry& entry, int depth) {
    entry.type = TakeType();
    const int32_t number = entry.code == Code::Object ? Take<int32_t>() : 0;
    ParseUntil(Code::EndOfNode, depth);
    // Only now can it be referred to, so nothing ever holds itself.
    if (entry.code == Code::Object)
      Require(objects.emplace(number, entry.target).second, "two objects share a number");
  }

  int64_t ParseUntil(Code end, int depth) {
    int64_t count = 0;
    // At the end of the bytes nothing matches the end code, and ParseEntry throws when it tries to
    // take one.
    for (; !rest.starts_with(static_cast<char>(end)); ++count) ParseEntry(depth + 1);
    Take<Code>();
    return count;
  }

  void ParsePayload(Entry& entry) {
    entry.payload = Offset();
    if (const auto size = PayloadSize(entry.code)) {
      TakeBytes(*size);
    } else if (entry.code == Code::PrimitiveArray) {
      // Both factors are 32 bits wide in the file, so their 64-bit product cannot wrap round and
      // slip past the check in TakeBytes.
      const uint64_t count = Take<uint32_t>();
      TakeBytes(count * Take<uint32_t>());
    } else {
      Require(entry.code == Code::String || entry.code == Code::ExternalString, "unknown entry");
      TakeString();
    }
    entry.size = Offset() - entry.payload;
  }

  uint32_t TakeType() {
    const auto code = Take<Code>();
    if (code == Code::NoType) return 0;
    if (code == Code::TypeNumber) return Lookup(types);
    Require(code == Code::TypeName, "a type is missing");
    // The number is read in its own statement because it precedes the name, and the order in which
    // arguments are evaluated is not fixed.
    const auto number = Take<int32_t>();
    const auto [type, isNew] = types.emplace(number, TakeText());
    Require(isNew, "two types share a number");
    return type->second;
  }

  uint32_t Lookup(const Table& table) {
    const auto found = table.find(Take<int32_t>());
    Require(found != table.end(), "a number names nothing");
    return found->second;
  }

  /// Names repeat endlessly, so each is decoded once.
  uint32_t TakeText() {
    const std::string_view string = TakeString();
    const auto [text, isNew] = texts.try_emplace(string, static_cast<uint32_t>(document.texts.size()));
    if (isNew) document.texts.push_back(DecodeString(string));
    return text->second;
  }

  std::string_view TakeString() {
    const uint32_t start = Offset();
    const auto flag = Take<uint8_t>();
    Require(flag <= 1, "a text has an unknown encoding");
    // The flag doubles as a shift: 3 characters of two bytes take 6, and the view returned has 11
    // with its header.
    TakeBytes(uint64_t{Take<uint32_t>()} << flag);
    return document.bytes.substr(start, Offset() - start);
  }

  template <class T>
  T Take() {
    return Read<T>(TakeBytes(sizeof(T)));
  }

  std::string_view TakeBytes(uint64_t count) {
    Require(count <= rest.size(), "it ends too soon");
    return std::exchange(rest, rest.substr(count));
  }

  uint32_t Offset() const { return static_cast<uint32_t>(document.bytes.size() - rest.size()); }

  Document& document;
  std::string_view rest;
  Table types;
  Table objects;
  std::unordered_map<std::string_view, uint32_t> texts;
};

Document::Document(std::string_view bytes) : bytes(bytes), workLeft(bytes.size() * kWorkPerByte) {
  // Comes before parsing because offsets and indices are kept in 32 bits. An entry takes at least
  // one byte, so the number of entries fits too.
  Require(bytes.size() < std::numeric_limits<int32_t>::max(), "it is too large");
  Parser parser(*this);
  parser.ParseEntry(0);
  Require(parser.AtEnd(), "there is more after its end");
}

void Document::Spend(size_t work) const {
  // Compared before subtracting, as the unsigned budget would wrap round. An object that is
  // referred to from many places is charged at each visit, which bounds walks where references
  // lead to further references.
  Require(work <= workLeft, "its references multiply without end");
  workLeft -= work;
}

Code Node::GetCode() const { return document->Resolved(index).code; }
// A reference has a name of its own, so this skips Resolved, while code, type and content come
// from the target.
const std::string& Node::Name() const { return document->texts[document->entries[index].name]; }
const std::string& Node::TypeName() const { return document->texts[document->Resolved(index).type]; }

std::string_view Node::Payload() const {
  const Document::Entry& entry = document->Resolved(index);
  document->Spend(entry.size);
  return document->bytes.substr(entry.payload, entry.size);
}

std::vector<Node> Node::Children() const {
  const Document::Entry& entry = document->Resolved(index);
  Require(entry.code == Code::Object || entry.code == Code::Struct || entry.code == Code::Array || IsNull(),
          "expected a node");
  std::vector<Node> children;
  // For a null, next is the index after itself, so it has no children.
  for (uint32_t child = entry.target + 1; child < entry.next; child = document->entries[child].next)
    children.push_back({*document, child});
  document->Spend(children.size());
  return children;
}

std::optional<Node> Node::Find(std::string_view name) const {
  for (const Node& child : Children())
    if (child.Name() == name) return child;
  return std::nullopt;
}

Node Node::operator[](std::string_view name) const {
  const std::optional<Node> found = Find(name);
  Require(found.has_value(), "a member is missing");
  return *found;
}

Node Node::Content() const {
  const std::vector<Node> children = Children();
  Require(!children.empty(), "a node is empty");
  return children.back();  // a map may have a comparer before its pairs
}

int64_t Node::Integer() const {
  const std::string_view payload = Payload();
  switch (GetCode()) {
    case Code::Int8: return Read<int8_t>(payload);
    case Code::Boolean:
    case Code::UInt8: return Read<uint8_t>(payload);
    case Code::Int16: return Read<int16_t>(payload);
    case Code::Character:
    case Code::UInt16: return Read<uint16_t>(payload);
    case Code::Int32: return Read<int32_t>(payload);
    case Code::UInt32: return Read<uint32_t>(payload);
    case Code::Int64:
    // A UInt64 above the signed range comes back negative. This restores negative enums, which are
    // written as the bits of an int64_t.
    case Code::UInt64: return Read<int64_t>(payload);
    default: throw MalformedFile("expected a number");
  }
}

double Node::Number() const {
  if (GetCode() == Code::Float) return Read<float>(Payload());
  return GetCode() == Code::Double ? Read<double>(Payload()) : static_cast<double>(Integer());
}

std::string Node::Text() const {
  if (IsNull()) return "";
  Require(GetCode() == Code::String, "expected a text");
  return DecodeString(Payload());
}

engine::Guid Node::Guid() const {
  Require(GetCode() == Code::Guid, "expected a GUID");
  return SwapByteOrder(Read<engine::Guid>(Payload()));
}

std::string_view Node::Elements(size_t elementSize) const {
  Require(GetCode() == Code::PrimitiveArray, "expected an array of numbers");
  // The payload starts with the count at 0 and the element size at 4, and the elements begin at 8.
  const std::string_view payload = Payload();
  Require(Read<uint32_t>(payload.substr(4)) == elementSize, "an array's elements have the wrong size");
  return payload.substr(8);
}

}  // namespace game::graph
