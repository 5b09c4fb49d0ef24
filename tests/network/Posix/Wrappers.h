// The control library's exports and their parameters, read from the generated wrappers so that a test of all of them
// cannot miss a new one.

#pragma once

#include <string>
#include <vector>

struct Parameter {
  std::string type;  // Less "const", "*" and "&".
  bool pointer;
  bool reference;  // A pointer too, which the wrapper itself refuses when it is null.
};

struct Wrapper {
  std::string name;  // Less "CSharp_".
  std::vector<Parameter> parameters;
  std::string owned_result;  // The record that it gives the caller to delete, if any.
};

// In the order of declaration.
const std::vector<Wrapper>& Wrappers();
