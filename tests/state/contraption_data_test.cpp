/*
 * Checks the binary form of a contraption: the exact bytes written, the values read back, and how
 * damaged or hostile input is refused. SampleFile encodes one object whose child carries a
 * Keepsake component, and most tests decode that file whole, altered or cut short. Keepsake, Scar
 * and Mood exist to put strings, enumerators, structs, Guids and lists through the reflection that
 * the encoder relies on. The last test builds its graph directly with graph::Writer instead.
 */
#include "state/contraptions/contraption_data.h"

#include <gmock/gmock.h>

#include "engine/reflect/describe.h"
#include "state/contraptions/object_graph.h"
#include "support/engine_test.h"

namespace game {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// The underlying type is one byte and Sour is negative, so the sign has to survive being widened
// to the eight bytes that the file holds.
enum class Mood : int8_t { Sour = -2, Sweet = 5 };

struct Scar {
  Vec2 place;
  Mood mood = Mood::Sweet;
  bool operator==(const Scar&) const = default;
};

struct Keepsake : Component {
  std::string label;
  Mood mood = Mood::Sweet;
  std::vector<Scar> scars;
  std::vector<Guid> owners;
  std::vector<Boolean> flags;
};

ENUM(Mood, Sour, Sweet);
STRUCT(Scar) { type.Saved(FIELDS(place, mood)); }
COMPONENT(Keepsake) { type.Saved(FIELDS(label, mood, scars, owners, flags)); }

const Guid kOwner = *Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
// Cyrillic letters and an emoji, which needs two UTF-16 units, so a conversion that handles one
// unit at a time would spoil the label.
const std::string kLabel = "Привет 🔥";

// Gives the same bytes at each call, which the tests rely on when they compare a fresh encoding
// with it or search it for a piece.
std::string SampleFile() {
  ComponentPrototype prototype{false, &TypeOf<Keepsake>()};
  prototype.storedFields.Add("label", Box(kLabel));
  prototype.storedFields.Add("mood", Box(Mood::Sour));
  prototype.storedFields.Add("scars", Box(std::vector<Scar>{{{1, 2}, Mood::Sour}}));
  prototype.storedFields.Add("owners", Box(std::vector{kOwner}));
  prototype.storedFields.Add("flags", Box(std::vector<Boolean>{true, false}));
  prototype.storedProperties.Add("Charge", Box(kInfinity));
  prototype.storedReferenceFields.Add("twin", {kOwner, &TypeOf<Keepsake>()});
  ObjectState state{"Crate", {{1, 2}, {-1, 3, 1}, 45}};
  state.Children.Add("Lid/Clasp", {{3, 4}});
  state.ChildComponentData.Add("Lid/Clasp", {prototype});
  return EncodeContraption({&state, 1});
}

// A string as the file holds it: a marker, a four-byte length with the low byte first, then two
// bytes a character. "Mood, Ragmire" has 13 characters, so it starts 01 0D 00 00 00 'M' 00. It
// suits short ASCII text, as just one byte of the length is filled in.
std::string Wide(std::string_view text) {
  std::string bytes = "\1"s + static_cast<char>(text.size()) + "\0\0\0"s;
  for (char character : text) bytes += {character, '\0'};
  return bytes;
}

using ContraptionDataTest = EngineTest;

TEST_F(ContraptionDataTest, TheLayoutIsTheOneThatSavedFilesHave) {
  const std::string file = SampleFile();
  EXPECT_TRUE(file.starts_with("\x02\x2f\0\0\0\0"s + Wide("Contraption, Ragmire") + "\0\0\0\0\x01"s +
                               Wide("ObjectStates") + "\x2f\1\0\0\0"s + Wide("ObjectState[], Ragmire") +
                               "\1\0\0\0\x06\1\0\0\0\0\0\0\0\x02\x2f\2\0\0\0"s));
  EXPECT_TRUE(file.ends_with("\x05\x07\x05\x05"));
  // The pieces hold zero bytes, so they need the s suffix; a plain literal would end at the first
  // one. In the Guid the first three groups have their bytes reversed, 00112233 as 33 22 11 00,
  // and the rest keep their order.
  for (const std::string& piece : {"\x1e\xfe\xff\xff\xff\xff\xff\xff\xff"s,  // the enumerator -2
                                   "\x08\1\0\0\0\x10\0\0\0\x33\x22\x11\0\x55\x44\x77\x66\x88\x99"s,
                                   "\x09" + Wide("ComponentType")})  // a type met before
    EXPECT_NE(file.find(piece), file.npos);
}

TEST_F(ContraptionDataTest, ValuesComeBackWithTheirTypes) {
  const std::vector<ObjectState> states = DecodeContraption(SampleFile());
  EXPECT_EQ(EncodeContraption(states), SampleFile());
  const ComponentPrototype& prototype = states.at(0).ChildComponentData.at("Lid/Clasp").at(0);
  EXPECT_EQ(*Unbox<std::string>(prototype.storedFields.at("label")), kLabel);
  EXPECT_EQ(*Unbox<Mood>(prototype.storedFields.at("mood")), Mood::Sour);
  EXPECT_THAT(*Unbox<std::vector<Scar>>(prototype.storedFields.at("scars")),
              ElementsAre(Scar{{1, 2}, Mood::Sour}));
  EXPECT_THAT(*Unbox<std::vector<Guid>>(prototype.storedFields.at("owners")), ElementsAre(kOwner));
}

TEST_F(ContraptionDataTest, AnUnknownTypeReadsAsNoneAndTheRestIsKept) {
  std::string file = SampleFile();
  for (const std::string& name : {Wide("Keepsake, Ragmire"), Wide("Mood, Ragmire")})
    file[file.find(name) + 5] = 'X';
  // The 5 skips the marker and the length, so just the first letter of each type name changes and
  // the layout stays whole.
  const ComponentPrototype prototype = DecodeContraption(file).at(0).ChildComponentData.at("Lid/Clasp").at(0);
  EXPECT_FALSE(prototype.Type);
  EXPECT_FALSE(prototype.storedFields.at("mood"));
  EXPECT_EQ(*Unbox<float>(prototype.storedProperties.at("Charge")), kInfinity);
}

TEST_F(ContraptionDataTest, ADamagedFileIsReadOrRefusedButNeverTrusted) {
  const std::string file = SampleFile();
  for (size_t i = 0; i < file.size(); ++i) {
    // A file cut short at any point must be refused. With one byte changed it may still decode,
    // say with another letter in a label, so there the test asks that nothing but MalformedFile is
    // thrown.
    EXPECT_THROW(DecodeContraption(file.substr(0, i)), graph::MalformedFile) << i;
    for (const char byte : {'\x01', '\x2e', '\xff'}) {
      std::string damaged = file;
      damaged[i] = byte;
      try {
        DecodeContraption(damaged);
      } catch (const graph::MalformedFile&) {
      }
    }
  }
  std::string deep;
  // Nesting 100000 deep in 200000 bytes has to end in MalformedFile, not in a stack used up by
  // recursion.
  for (int i = 0; i < 100000; ++i) deep += "\x04\x2e";
  EXPECT_THROW(DecodeContraption(deep), graph::MalformedFile);
}

TEST_F(ContraptionDataTest, ReferencesCannotMultiplyASmallFile) {
  graph::Writer writer;
  writer.BeginObject("", "");
  int last = writer.BeginObject("", "");
  writer.EndNode();
  for (int level = 0; level < 40; ++level) {
    // BeginObject runs first, then exchange stores the new id in last and returns the one before
    // it, so each object refers twice to its predecessor.
    const int below = std::exchange(last, writer.BeginObject("", ""));
    for (int i = 0; i < 2; ++i) writer.Reference("", below);
    writer.EndNode();
  }
  writer.EndNode();
  const graph::Document document(writer.bytes);
  const auto walk = [](const auto& self, graph::Node node) -> void {
    for (graph::Node child : node.Children()) self(self, child);
  };
  // Following both references through 40 levels would visit 2^40 leaves, about a million million,
  // from a tiny file. Constructing the document succeeds; the refusal has to come during the walk.
  EXPECT_THROW(walk(walk, document.Root()), graph::MalformedFile);
}

}  // namespace
}  // namespace game
