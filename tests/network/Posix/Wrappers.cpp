#include "tests/network/Posix/Wrappers.h"

#include <cstdio>
#include <fstream>

namespace {

std::vector<Wrapper> ReadWrappers() {
  std::vector<Wrapper> wrappers;
  std::ifstream file(WRAPPERS_FILE);
  bool in_declarations = false;
  for (std::string line; std::getline(file, line);) {
    char word[128];
    char variable[128];
    if (std::sscanf(line.c_str(), "SWIGEXPORT %*[^S]SWIGSTDCALL CSharp_%127[^(]", word) == 1) {
      wrappers.push_back({word});
      in_declarations = true;
    } else if (std::sscanf(line.c_str(), " jresult = new (std::nothrow) %127[^(]", word) == 1) {
      wrappers.back().owned_result = word;
    } else if (std::sscanf(line.c_str(), " %127s %127s", word, variable) != 2) {
      in_declarations = false;
    } else if (in_declarations && (line.find(" arg") != line.npos || line.find("*arg") != line.npos)) {
      wrappers.back().parameters.push_back({word, line.find('*') != line.npos, line.ends_with(" = 0 ;")});
    }
  }
  return wrappers;
}

}  // namespace

const std::vector<Wrapper>& Wrappers() {
  static const std::vector<Wrapper> wrappers = ReadWrappers();
  return wrappers;
}
