/*
 * Checks the field scanner on a made-up class first, then uses it on the headers under src to
 * compare public fields with the type registry. The second test is only as good as the first: a
 * field the scanner misses is never looked up.
 */
#include <gtest/gtest.h>

#include "checks/public_fields.h"
#include "engine/platform/files.h"
#include "engine/reflect/type.h"
#include "support/source_folder.h"

namespace engine {
namespace {

TEST(Registration, TheScanTellsFieldsFromEverythingElse) {
  std::vector<std::string> names;
  for (const PublicField& field : FindPublicFields(R"code(
    class Lamp final : public Base<Lamp> {
      int hidden;
     public:
      enum class Mode : int { On, Off };
      struct Bulb { int inner; };
      using Callback = std::function<void(int)>;
      static constexpr int kLimit = 1'000;
      Lamp() : plain{1} {}
      int plain;  // int commented;
      float x = Max(1, 2), y = 1 < 2;
      Vec2 braced{1, 2};
      std::map<int, std::function<void(int)>> nested = {};
      bool operator<(const Lamp&) const { return true; }
      std::string text = "};";
      template <class T = int> T Get() { int local = 0; return local; }
      virtual void Use(int amount = 0) = 0;
      int list[3];
      unsigned bits : 2 = 0;
      Owner* const fixed;
     protected:
      int guarded;
    };)code")) {
    names.push_back(field.name);
  }
  // The order is that of declaration. The field inner is absent because Bulb has no base, fixed
  // because const stands right before its name, and hidden and guarded because of their access.
  EXPECT_EQ(names, (std::vector<std::string>{"plain", "x", "y", "braced", "nested", "text", "list", "bits"}));
}

// A field that the registry does not know drops out of copies and saves without a word.
TEST(Registration, CoversEveryPublicFieldOfAComponent) {
  RegisterTypes();
  for (const auto& file : std::filesystem::recursive_directory_iterator(SourceFolder() / "src")) {
    if (file.path().extension() != ".h") continue;
    for (const PublicField& field : FindPublicFields(ReadFile(file))) {
      const TypeInfo* type = FindType(field.className);
      // Classes unknown to the registry are passed over, so an unregistered component is not
      // reported here.
      if (!type || type->kind != TypeKind::Component) continue;
      EXPECT_TRUE(type->FindMember(field.name))
          << file.path().string() << ": " << field.className << "::" << field.name
          << " is not listed as Saved, Authored or Runtime";
    }
  }
}

}  // namespace
}  // namespace engine
