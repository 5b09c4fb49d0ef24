#include "SharedSource/ControlLayer/FileOutcomes.h"

#include <algorithm>
#include <iterator>

#include "Common/Records/Constants.h"

namespace {

struct Outcome {
  teERROR_CODE code;
  FileResult result;
  FileErrorIndex index;
};

constexpr Outcome kOutcomes[] = {
    {teERROR_CODE::None, FileResult::Ok, FileErrorIndex::None},
    {teERROR_CODE::ArchiveNotWritten, FileResult::Damaged, FileErrorIndex::Other},
    {teERROR_CODE::FileNotFitting, FileResult::NotFitting, FileErrorIndex::NotFitting},
    {teERROR_CODE::TuningFileOfOtherVsa, FileResult::OtherVsa, FileErrorIndex::OtherVsa},
    {teERROR_CODE::FileNeedsMuchNewerFirmware, FileResult::NeedsNewerFirmware, FileErrorIndex::NeedsMuchNewerFirmware},
    {teERROR_CODE::FileNeedsNewerFirmware, FileResult::NeedsNewerFirmware, FileErrorIndex::NeedsNewerFirmware},
    {teERROR_CODE::FileDamaged, FileResult::Damaged, FileErrorIndex::Damaged},
    {teERROR_CODE::FilePartMissing, FileResult::Damaged, FileErrorIndex::PartMissing},
    {teERROR_CODE::FileSettingVersionTooNew, FileResult::Other, FileErrorIndex::SettingVersionTooNew},
    {teERROR_CODE::FileOfOtherModel, FileResult::OtherModel, FileErrorIndex::OtherModel},
    {teERROR_CODE::FileNeedsNewerSpecialOrder, FileResult::Other, FileErrorIndex::NeedsNewerSpecialOrder},
    {teERROR_CODE::FileNeedsSpecialOrder, FileResult::Other, FileErrorIndex::NeedsSpecialOrder},
};

Outcome OutcomeOf(teERROR_CODE code) {
  const auto found = std::ranges::find(kOutcomes, code, &Outcome::code);
  return found == std::end(kOutcomes) ? Outcome{code, FileResult::Other, FileErrorIndex::Other} : *found;
}

}  // namespace

FileResult MapFileErrorToResult(teERROR_CODE code) { return OutcomeOf(code).result; }

FileErrorIndex MapFileErrorToIndex(teERROR_CODE code) { return OutcomeOf(code).index; }

std::optional<std::span<char16_t>> ModelNameBuffer(char16_t* buffer, int16_t capacity) {
  if (!buffer || capacity == 0) return std::span<char16_t>();
  if (capacity <= MAX_MODEL_STR_LENGTH) return std::nullopt;
  return std::span(buffer, capacity);
}
