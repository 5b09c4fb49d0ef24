// Writes the files that the example starts from.

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "tests/support/Samples/Samples.h"

int main(int argc, char** argv) {
  const std::string_view camera = argc == 3 ? argv[2] : "";
  if (camera != "color" && camera != "mono") {
    std::fputs("usage: MakeSamples FOLDER color|mono\n", stderr);
    return 2;
  }
  const teERROR_CODE code = samples::WriteFiles(std::filesystem::path(argv[1]).u16string(),
                                                camera == "color" ? CameraKind::Color : CameraKind::Mono);
  if (Failed(code)) std::fprintf(stderr, "The samples were not written: error %d.\n", static_cast<int>(code));
  return Failed(code);
}
