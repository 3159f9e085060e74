/*
 * Appends a graph to a byte string in the layout that the reader parses, turning text into UTF-16
 * and numbering objects and types as they first appear. Calls must nest as the data does: what is
 * put between the begin and the end of a node belongs to it.
 */
#include <algorithm>

#include "engine/render/text/utf8.h"
#include "state/contraptions/object_graph.h"

namespace game::graph {

// Reverses the first three fields, so 00 01 02 03 04 05 06 07 becomes 03 02 01 00 05 04 07 06, and
// leaves the last eight bytes. Doing it twice restores the original.
engine::Guid SwapByteOrder(engine::Guid guid) {
  uint8_t* bytes = guid.bytes.data();
  std::reverse(bytes, bytes + 4);
  std::reverse(bytes + 4, bytes + 6);
  std::reverse(bytes + 6, bytes + 8);
  return guid;
}

int Writer::BeginObject(std::string_view name, const std::string& type) {
  Begin(Code::Object, name);
  PutType(type);
  Put(objects);
  return objects++;
}

void Writer::BeginStruct(std::string_view name, const std::string& type) {
  Begin(Code::Struct, name);
  PutType(type);
}

// The count must match the number of entries written before the end, or the reader rejects the
// file.
void Writer::BeginArray(size_t count) {
  Put(Code::Array);
  Put(static_cast<int64_t>(count));
}

void Writer::PrimitiveArray(const void* elements, size_t count, size_t elementSize) {
  Put(Code::PrimitiveArray);
  Put(static_cast<int32_t>(count));
  Put(static_cast<int32_t>(elementSize));
  if (count > 0) bytes.append(static_cast<const char*>(elements), count * elementSize);
}

void Writer::Scalar(std::string_view name, Code code, const void* value, size_t size) {
  Begin(code, name);
  bytes.append(static_cast<const char*>(value), size);
}

void Writer::String(std::string_view name, std::string_view text) {
  Begin(Code::String, name);
  PutString(text);
}

void Writer::Begin(Code code, std::string_view name) {
  // The code must be the named one of its pair; an empty name adds 1 and writes no text.
  Put(static_cast<uint8_t>(static_cast<uint8_t>(code) + name.empty()));
  if (!name.empty()) PutString(name);
}

void Writer::PutString(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    const char32_t character = engine::utf8::Pop(text);
    // 0x1f600 becomes 0xd83d and 0xde00, and counts as two units below.
    if (character > 0xffff) units += static_cast<char16_t>(0xd800 + ((character - 0x10000) >> 10));
    units += static_cast<char16_t>(character > 0xffff ? 0xdc00 + (character & 0x3ff) : character);
  }
  Put(true);  // two bytes a character
  Put(static_cast<int32_t>(units.size()));
  bytes.append(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
}

void Writer::PutType(const std::string& type) {
  if (type.empty()) return Put(Code::NoType);
  const auto [entry, isNew] = types.try_emplace(type, static_cast<int32_t>(types.size()));
  Put(isNew ? Code::TypeName : Code::TypeNumber);
  Put(entry->second);
  if (isNew) PutString(type);
}

}  // namespace game::graph
