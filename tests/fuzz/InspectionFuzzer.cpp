// Registers, runs, edits and tunes hostile tool records on images with hostile heads. The input is a list of edits to a
// bank that works, so that the fuzzer starts beyond the first checks.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "Common/Bytes.h"
#include "VisionAlgorithms/AreaTuning.h"
#include "VisionAlgorithms/ColorExtract.h"
#include "VisionAlgorithms/LightAdjust.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/Scenes/Tools.h"

namespace {

// The time of a run goes with the pixels, so the images start small. An edit of their heads can make them any size.
constexpr tsRECT_AREA kHead = {kImageCenterXTenths, kImageCenterYTenths, 640, 560};
// Its middle is 142 + 18 = 160 across and 102 + 18 = 120 down. The tuning bounds in WorkingJob
// repeat this square in tenths and must move with it.
constexpr PixelRect kRegion = {142, 102, 36, 36};

// One input's whole state. ApplyEdits takes everything from master_head to the end as a single
// part, so a field placed behind master_head is open to edits at once, and one placed before it
// needs its own entry there.
struct Job {
  tsBANK_SETTING_VSA position;
  tsBANK_SETTING_VSA tool;
  tsRECT_AREA master_head;
  tsRECT_AREA image_head;
  tsLIGHTADJUSTPARAM light;
  tsREGIONN tuning_bounds;
  tsPOINTW click;
};

// Drawn at the first call and then shared by all inputs, so an input meets the same pixels
// whenever it is replayed.
const scenes::Picture& Sample() {
  static const scenes::Picture picture =
      scenes::Scene().Draw(scenes::Bracket({220, 180, 40}, 35), scenes::kCentered).AddNoise(8, 1);
  return picture;
}

// The low values of the choice cover every pairing of four tool types with and without position
// adjustment, and from 8 on they repeat. A choice of 6 gives 6 % 4 = 2, ColorArea, and 6 / 4 = 1,
// which is odd and so adds PositionAdjust.
Job WorkingJob(uint8_t choice) {
  constexpr std::array kTypes = {VsaType::Shape, VsaType::Count, VsaType::ColorArea, VsaType::MonoArea};
  const uint8_t type = kTypes[choice % kTypes.size()];
  const bool adjusts_position = choice / kTypes.size() % 2;
  return {scenes::PatternTool(adjusts_position ? VsaType::PositionAdjust : VsaType::None, kRegion),
          IsAreaVsa(type) ? scenes::AreaTool(type, kRegion, scenes::ColorRange({30, 60, 100, 255, 120, 255}))
                          : scenes::PatternTool(type, kRegion),
          kHead,
          kHead,
          {{300, 300}, {kImageCenterXTenths, kImageCenterYTenths}},
          {1420, 1020, 1770, 1370},
          {kImageCenterXTenths, kImageCenterYTenths}};
}

// Most of a tool record is reserve or template mask, so an edit names one of the parts that steer the code.
void ApplyEdits(std::span<const uint8_t> edits, Job& job) {
  tsSENSORREGISTERSETTING& setting = job.tool.sRegisterSetting;
  // The spans look into the job itself, so an edit needs no copying back. The last one runs over
  // both heads, the light setting, the tuning bounds and the click.
  const std::span<uint8_t> parts[] = {WritableBytesOf(job.position.sRegisterSetting).first(8),
                                      WritableBytesOf(job.position.sRegisterSetting.sShape.sTemplateVector),
                                      WritableBytesOf(job.position.sOperationSetting.sShape),
                                      WritableBytesOf(setting).first(48),
                                      WritableBytesOf(setting.sShape.sTemplateVector),
                                      WritableBytesOf(setting.sArea.sTemplateVector),
                                      WritableBytesOf(setting.sArea.sTemplateMaskVectorItems),
                                      WritableBytesOf(job.tool.sOperationSetting.sCount),
                                      WritableBytesOf(job).subspan(offsetof(Job, master_head))};
  // Each edit is three bytes: part, place and value. The remainders keep any input inside the job,
  // so {17, 0, 5} picks part 17 % 9 = 8 and writes 5 to the first byte of master_head. A place is
  // one byte, so only the first 256 bytes of a part can be reached. One or two bytes left at the
  // end are ignored.
  for (; edits.size() >= 3; edits = edits.subspan(3)) {
    const std::span<uint8_t> part = parts[edits[0] % std::size(parts)];
    part[edits[1] % part.size()] = edits[2];
  }
}

// Planes of no more than the size that the head claims, so that the sanitizer sees any access beyond it.
class HeadedImage {
 public:
  explicit HeadedImage(const tsRECT_AREA& head) : head_(head) {
    const PixelRect rect = Geometry_RectToPixels(head);
    // The cap stops an edited head from asking for more memory than a full frame. Both planes get
    // the same number of pixels, though a colour pixel takes two bytes.
    mono_.resize(std::min(rect.width * rect.height, MONO_IMAGE_LENGTH));
    color_.resize(mono_.size());
    // A head that is empty or does not fit the frame gets no picture. Its planes keep the zeros
    // from resize and still go through every later call.
    if (mono_.empty() || !FitsTheFrame(For(VsaType::MonoArea))) return;
    ImageOp_CopyCentered8(Sample().For(VsaType::MonoArea), For(VsaType::MonoArea));
    ImageOp_CopyCentered16(Sample().For(VsaType::ColorArea), For(VsaType::ColorArea));
  }

  // Gives a view, not a copy: the pointer leads into this object's vectors, so the object must
  // outlive it, and whatever is written through it stays for the next caller. Any type other than
  // ColorArea gets the mono plane.
  tsIMAGEIMPORTEXPORT For(uint8_t type) {
    return {TRUE,
            type == VsaType::ColorArea ? reinterpret_cast<uint8_t*>(color_.data()) : mono_.data(),
            {head_.wWidth, head_.wHeight},
            {head_.wCx, head_.wCy}};
  }

 private:
  tsRECT_AREA head_;
  std::vector<uint8_t> mono_;
  std::vector<uint16_t> color_;
};

// Goes on after every refusal, so that the later calls also meet what a failed registration left
// behind. The master images are set before anything is registered, and the position tool before
// tool 1.
void Inspect(const Job& job, HeadedImage& master, HeadedImage& image) {
  scenes::Bank bank(Sample());
  const tsIMAGEIMPORTEXPORT color_master = master.For(VsaType::ColorArea);
  const tsIMAGEIMPORTEXPORT mono_master = master.For(VsaType::MonoArea);
  SimAlgo_SetMasterImages(&color_master, &mono_master);
  LightAdjust_Register(mono_master, job.light);
  bank.Register(POS_VSA_INDEX, job.position);
  const VisionResult registered = bank.Register(1, job.tool);
  static tsROUNDEDDISPSHAPECOORDINATEPOINTS outline;
  SimAlgo_GetModelPoints(outline, 1);

  uint16_t gain;
  // Source and destination are the same plane, so the run below sees the adjusted pixels, and so
  // does the tuning of a MonoArea tool afterwards.
  LightAdjust_Apply(image.For(VsaType::MonoArea), image.For(VsaType::MonoArea), job.light, gain);
  const VisionResult ran = bank.Run(image.For(VsaType::ColorArea), image.For(VsaType::MonoArea));
  // A tool may be judged Ok only when both its registration and the run succeeded. The abort turns
  // a breach into a crash that the fuzzer reports. The position tool's own registration result is
  // not part of this check.
  const bool may_be_ok = registered == VisionResult::Ok && ran == VisionResult::Ok;
  if (bank.results[1].byResult == Judgement::Ok && !may_be_ok) std::abort();
}

// Picks a colour range as a user would, by a click and a step each way, and feeds the setting that
// comes out into a tuning that runs to its end.
void EditAndTune(const Job& job, const tsIMAGEIMPORTEXPORT& pixels) {
  const uint8_t type = job.tool.sRegisterSetting.bySensorType;
  const tsAREACOLORSENSORREGISTERSETTING& area = job.tool.sRegisterSetting.sArea;
  std::vector<uint8_t> mask = scenes::DetectMask(job.tool);
  ColorExtract_Begin(scenes::WholeImage(mask.data()), area.sAreaTuningConfig, job.master_head, type);
  ColorExtract_PickPoint(pixels, job.click);
  ColorExtract_StepRange(pixels, RangeStep::Narrow, false);
  ColorExtract_StepRange(pixels, RangeStep::Widen, false);

  // Only the first image slot is marked valid, and it carries the range just picked.
  AreaTuningSet set = {.byTunigValid = {1}};
  tsREGRESSION_AREA_SENSOR_INFO& info = set.sAreaSensorTAT[0].sRegAreaSensorInfo;
  info.sAreaRegressionInfo.byTuningState = TuningState::Ok;
  info.sAreaTuningConfig = ColorExtract_GetSetting();
  // Holds a plain pointer into the mask, which must therefore not be resized while the tuning
  // runs.
  const AreaTuningImage image = {pixels, mask.data(), job.tuning_bounds};
  AreaTuning_Start(job.tool.sOperationSetting.sArea, area, image, type);
  AreaTuning_Clear();
  AreaTuning_Prepare(set, area.sAreaTuningConfig.sAreaHsvThreshold, image);
  // The index goes from 0 to TAT_IMAGE_MAX inclusive and starts again, so slots without a valid
  // image are stepped too. Progress alone ends the loop: a tuning that stopped advancing would
  // show up as a hang.
  for (size_t step = 0; AreaTuningProgress() < kProgressDone; ++step) {
    AreaTuning_Step(set, step % (TAT_IMAGE_MAX + 1), image);
  }
  AreaTuning_GetResult(set, info.sAreaTuningConfig);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the job and the rest are edits, so the single byte 2 runs an unedited
  // ColorArea tool.
  Job job = WorkingJob(data[0]);
  ApplyEdits({data + 1, size - 1}, job);
  // Built only after the edits, because the heads decide how large the planes are.
  HeadedImage master(job.master_head);
  HeadedImage image(job.image_head);
  Inspect(job, master, image);
  // Read back from the job rather than from the first byte, since edits write to the tool record
  // as well.
  const uint8_t type = job.tool.sRegisterSetting.bySensorType;
  if (IsAreaVsa(type)) EditAndTune(job, image.For(type));
  return 0;
}
