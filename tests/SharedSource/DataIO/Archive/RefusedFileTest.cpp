/*
 * Puts an image, a tuning, a program and a backup file through the same four states: sound, of
 * another model, cut short and with one bit flipped. The codes must be the same for each kind, and
 * no reader may leave its file open.
 */
#include "tests/SharedSource/DataIO/Archive/ArchiveFixture.h"

namespace {

class RefusedFile : public ArchiveFixture {};

// Every reader of a kind closes its file again, so a second attempt finds the same.
TEST_F(RefusedFile, OfEveryKindGivesTheSameCodeEachTime) {
  const struct {
    const char* kind;
    raw::File file;
    Code (*read)(std::u16string_view path);
  } kinds[] = {
      {"image", raw::ImageFile(raw::Image(1)),
       [](std::u16string_view path) { return CommDataFileLib_CheckImageFile(path, {}); }},
      {"tuning",
       {"ZUT", {raw::Array("ATPT", {raw::Join({Bytes(4), raw::Image(1)})}, {2, 0, 1})}},
       [](std::u16string_view path) {
         TuningFileInfo info;
         return CommDataFileLib_ReadZutFileInfo(path, {}, info);
       }},
      {"program", raw::ProgramFile({1}, {raw::ProgramEntry(1, 0, 2, {}, raw::Image(1))}),
       [](std::u16string_view path) {
         ProgramFileCounts counts;
         return CommDataFileLib_ReadZumFileInfo(path, {}, counts);
       }},
      {"backup", raw::BackupFile(),
       [](std::u16string_view path) {
         // A backup stays open after a successful open, so it is closed here; asking for the
         // picture log includes that part in the check.
         const Code code = CommDataFileLib_OpenZuaFile(path, false, true);
         return Failed(code) ? code : CommDataFileLib_CloseZuaFile();
       }},
  };
  for (const auto& [kind, file, read] : kinds) {
    raw::File other_model = file;
    other_model.camera_kind = CameraKind::Color;
    const Bytes sound = file.Build();
    Bytes flipped = sound;
    flipped.back() ^= 1;
    // Cutting four bytes changes the length and gives FileDamaged, while a flipped bit keeps the
    // length and gives FilePartMissing.
    const std::pair<Bytes, Code> cases[] = {
        {sound, Code::None},
        {other_model.Build(), Code::FileOfOtherModel},
        {Bytes(sound.begin(), sound.end() - 4), Code::FileDamaged},
        {flipped, Code::FilePartMissing},
    };
    for (const auto& [bytes, code] : cases) {
      WriteWholeFile(path_, bytes);
      for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(read(path_), code) << kind << " " << attempt;
      EXPECT_EQ(files_.OpenFileCount(), 0) << kind;
    }
  }
}

}  // namespace
