#include "Platform/Folders.h"

#include <filesystem>

#include "Platform/Posix/Paths.h"

namespace platform {
namespace {

class PosixFolders final : public Folders {
 public:
  std::optional<std::u16string> ApplicationData() override {
    const auto folder = XdgFolder("XDG_DATA_HOME", ".local/share");
    if (!folder || !MakePrivateFolders(*folder)) return std::nullopt;
    return FromSystemPath(*folder);
  }

  std::optional<std::u16string> Program() override {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return FromSystemPath(program.parent_path().native());
  }
};

}  // namespace

Folders& Folders::System() { return Immortal<PosixFolders>(); }

}  // namespace platform
