#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PublicField {
  std::string className;
  std::string name;

  bool operator==(const PublicField&) const = default;
};

/// The public, changeable, non-static data members of the derived classes in C++ source text.
/// It is no parser: it knows as much of the language as declarations in this code base use.
std::vector<PublicField> FindPublicFields(std::string_view source);
