#pragma once

// The byte stream of a contraption's data file: a tree of named and unnamed entries, little-endian,
// with tables of types and of objects that grow as it is read. Nothing here knows what the tree means.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/guid.h"

namespace game::graph {

/// An entry that can have a name has two codes: the one below, and one more for when it has none.
enum class Code : uint8_t {
  Object = 0x01,
  Struct = 0x03,
  EndOfNode = 0x05,
  Array = 0x06,
  EndOfArray = 0x07,
  PrimitiveArray = 0x08,
  Reference = 0x09,
  ExternalIndex = 0x0B,
  ExternalGuid = 0x0D,
  Int8 = 0x0F,
  UInt8 = 0x11,
  Int16 = 0x13,
  UInt16 = 0x15,
  Int32 = 0x17,
  UInt32 = 0x19,
  Int64 = 0x1B,
  UInt64 = 0x1D,
  Float = 0x1F,
  Double = 0x21,
  Decimal = 0x23,
  Character = 0x25,
  String = 0x27,
  Guid = 0x29,
  Boolean = 0x2B,
  Null = 0x2D,
  NoType = 0x2E,  // where a type is due; elsewhere it is an unnamed null
  TypeName = 0x2F,
  TypeNumber = 0x30,
  ExternalString = 0x32,
};

/// Turns a GUID's bytes from the order of its text into that of the file, or back.
engine::Guid SwapByteOrder(engine::Guid guid);

/// An empty name writes an unnamed entry.
class Writer {
 public:
  /// Answers the object's number, by which `Reference` can name it again.
  int BeginObject(std::string_view name, const std::string& type);
  /// The type may be empty.
  void BeginStruct(std::string_view name, const std::string& type);
  void EndNode() { Put(Code::EndOfNode); }
  void BeginArray(size_t count);
  void EndArray() { Put(Code::EndOfArray); }

  void PrimitiveArray(const void* elements, size_t count, size_t elementSize);
  void Scalar(std::string_view name, Code code, const void* value, size_t size);
  void String(std::string_view name, std::string_view text);
  void Reference(std::string_view name, int32_t number) {
    Scalar(name, Code::Reference, &number, sizeof number);
  }
  void Null(std::string_view name) { Begin(Code::Null, name); }

  std::string bytes;

 private:
  void Put(auto value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void PutString(std::string_view text);
  void PutType(const std::string& type);
  void Begin(Code code, std::string_view name);

  std::unordered_map<std::string, int32_t> types;
  int32_t objects = 0;
};

class MalformedFile : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

class Document;

/// One entry of a `Document`. A reference shows as what it refers to. Asking an entry for what it
/// does not hold throws `MalformedFile`.
class Node {
 public:
  Code GetCode() const;
  bool IsNull() const { return GetCode() == Code::Null; }
  const std::string& Name() const;
  /// Empty when it has none.
  const std::string& TypeName() const;

  /// The entries of an object, a structure or an array; none for a null.
  std::vector<Node> Children() const;
  std::optional<Node> Find(std::string_view name) const;
  Node operator[](std::string_view name) const;
  /// The one entry that an object wraps.
  Node Content() const;

  /// Any whole number or boolean.
  int64_t Integer() const;
  double Number() const;
  /// Empty for a null.
  std::string Text() const;
  engine::Guid Guid() const;
  /// The bytes of a primitive array, whose elements must be of this size.
  std::string_view Elements(size_t elementSize) const;

 private:
  friend Document;
  Node(const Document& document, uint32_t index) : document(&document), index(index) {}

  std::string_view Payload() const;

  const Document* document;
  uint32_t index;
};

/// An index over the bytes of a file from a stranger. Every count, length and number in it is checked
/// here, and references that multiply into far more than the file holds are refused while it is walked.
class Document {
 public:
  /// `bytes` must outlive it. Throws `MalformedFile`.
  explicit Document(std::string_view bytes);

  Node Root() const { return {*this, 0}; }

 private:
  friend Node;
  class Parser;

  struct Entry {
    Code code;
    uint32_t name = 0;  // these two index `texts`
    uint32_t type = 0;
    uint32_t payload = 0;  // where its value lies in the bytes
    uint32_t size = 0;
    uint32_t next = 0;    // the entry after it and all it holds
    uint32_t target = 0;  // itself, or the object that it refers to
  };

  const Entry& Resolved(uint32_t index) const { return entries[entries[index].target]; }
  void Spend(size_t work) const;

  std::string_view bytes;
  std::vector<Entry> entries;
  std::vector<std::string> texts{""};
  mutable size_t workLeft;
};

}  // namespace game::graph
