// Edits a bank, sends it to the simulated sensor and inspects with whatever the sensor made of it, refused or not. Most
// edits move a region rather than write raw bytes, because few random banks would get past the field rules.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "Common/Bytes.h"
#include "SharedSource/CommLibImpl/CommLib_Simulator.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/Require.h"
#include "tests/support/ValidSettings.h"

namespace {

// Bounds the time that one long input can take. Bytes that the steps leave over go to the last
// inspection.
constexpr int kMaxSteps = 16;

// Refers into the current bank, so a change made through it is part of the next bank sent.
tsBANK_SETTING_COMMON& common = CommData_CurrentBank.sBankSettingCommon;
// The bank as the sensor holds it. It can differ from the current bank, which may carry edits that
// were refused or not yet sent.
tsBANK_SETTING_ALL stored;
uint8_t camera_kind = CameraKind::Color;
// Null until StartOver has chosen a simulator, so Sensor() must not be called before that.
CommLib_Base* sensor = nullptr;

CommLib_Base& Sensor() { return *sensor; }

// Row by row, because the fuzzer's instrumentation makes every single pixel dear.
template <typename Pixel>
void PaintPlane(Pixel* plane, int cell, const uint16_t (&shades)[2]) {
  Pixel rows[2][IMAGE_WIDTH];
  for (int x = 0; x < IMAGE_WIDTH; ++x) {
    rows[x / cell % 2][x] = static_cast<Pixel>(shades[0]);
    rows[1 - x / cell % 2][x] = static_cast<Pixel>(shades[1]);
  }
  for (int y = 0; y < IMAGE_HEIGHT; ++y) std::ranges::copy(rows[y / cell % 2], plane + y * IMAGE_WIDTH);
}

// A chequerboard has anything from no edges to nothing else, and repeats itself everywhere.
void Paint(FuzzedDataProvider& input, tuCOLOR_IMAGE* color, tuMONO_IMAGE& mono) {
  // The added 1 keeps the cell from being zero, by which PaintPlane would divide. A provider that
  // has run out gives 0, and 0 ^ 40 makes cells of 41 pixels, so even an empty input gets a
  // picture with edges.
  const int cell = 1 + (input.ConsumeIntegral<uint8_t>() ^ 40);
  // The second shade is inverted for the same reason: with no bytes left the two become 0 and
  // 0xFFFF, the strongest contrast, rather than one flat grey.
  const uint16_t shades[] = {input.ConsumeIntegral<uint16_t>(),
                             static_cast<uint16_t>(~input.ConsumeIntegral<uint16_t>())};
  PaintPlane(mono.abyImageBuffer, cell, shades);
  if (color) PaintPlane(color->awImageBuffer, cell, shades);
}

tsRECT_AREA AnyArea(FuzzedDataProvider& input, int smallest = 30) {
  const int width = input.ConsumeIntegralInRange(smallest, IMAGE_WIDTH);
  const int height = input.ConsumeIntegralInRange(smallest, IMAGE_HEIGHT);
  // The 2 lets an area reach up to two pixels past the right or bottom edge, so that the sensor's
  // limits are tried from both sides. An area as wide as the image can start at 0, 1 or 2. It also
  // keeps the upper end of the range above zero.
  const int left = input.ConsumeIntegralInRange(0, IMAGE_WIDTH - width + 2);
  const int top = input.ConsumeIntegralInRange(0, IMAGE_HEIGHT - height + 2);
  const tsVECTORAREAITEMRECTANGLE box = valid::Box(left, top, width, height).sRectangle;
  return {box.sCenterPosition.wX, box.sCenterPosition.wY, box.wWidth, box.wHeight};
}

tsVECTORAREAITEM AnyRegion(FuzzedDataProvider& input, int smallest) {
  const auto [x, y, width, height] = AnyArea(input, smallest);
  // Upright unless a bit asks for an angle, so spent input gives plain rectangles.
  const int16_t angle = input.ConsumeBool() ? input.ConsumeIntegralInRange<int16_t>(-1800, 1800) : 0;
  return {.sHeader = {input.ConsumeBool(), input.ConsumeBool()}, .sRectangle = {{x, y}, width, height, angle}};
}

// Overwrites one to four bytes and stops at the end of the span: at offset 38 of 40, a request for
// 4 writes 2. The span must not be empty, or the upper limit of the offset would wrap round.
void Scribble(FuzzedDataProvider& input, std::span<uint8_t> bytes) {
  const size_t offset = input.ConsumeIntegralInRange<size_t>(0, bytes.size() - 1);
  input.ConsumeData(&bytes[offset], std::min<size_t>(bytes.size() - offset, input.ConsumeIntegralInRange(1, 4)));
}

void Inspect(FuzzedDataProvider& input) {
  tuIMAGE_SET& image = CommData_RegisteredImages[0].sImageSet;
  if (camera_kind == CameraKind::Color) {
    Paint(input, &image.sImageSetColor.uColor, image.sImageSetColor.uMono);
  } else {
    Paint(input, nullptr, image.sImageSetMono.uMono);
  }
  // Set through the mono member for either camera. Areas here may be as small as one pixel.
  image.sImageSetMono.sArea = input.ConsumeBool() ? AnyArea(input, 1) : kWholeImageArea;
  // The sensor may refuse to run, and then there is no result to check.
  if (Failed(Sensor().RunRegression(0, nullptr, nullptr))) return;

  const tsVSA_RUNNING_INFO& result = CommData_RegisteredResults[0].sAttr;
  Require(Succeeded(Sensor().GetBankSetting(0, &stored)) && Succeeded(Sensor().GetRegistStatus()));
  for (int vsa = 0; vsa < VSA_MAX_NUM; ++vsa) {
    // Goes by the stored bank, because the results belong to the tools that the sensor holds and
    // not to those being edited.
    if (stored.asBankSettingVsa[vsa].sRegisterSetting.bySensorType == VsaType::None) continue;
    const bool tool_ok = result.asSensorResult[vsa].byResult == Judgement::Ok;
    // One tool that is not Ok must turn the overall result off. The reverse is not demanded: the
    // overall result may be off although every tool passed.
    Require(tool_ok || result.byAllOK == Condition::Off);
    // A tool whose registration failed must never pass.
    Require(!tool_ok || CommData_RegStatus.awRegStatusSensor[vsa] == RegStatus::Ok);
  }
}

// Makes one edit, sends the bank or a part of it, or inspects. The slot is drawn first, even for
// steps that do not use it, and the step after it.
void Step(FuzzedDataProvider& input) {
  const int vsa = input.ConsumeIntegralInRange(0, VSA_MAX_NUM - 1);
  tsBANK_SETTING_VSA& tool = CommData_CurrentBank.asBankSettingVsa[vsa];
  // Refers into the tool, so it still holds when a step replaces the whole tool.
  tsSENSORREGISTERSETTING& taught = tool.sRegisterSetting;
  const auto pattern = [&](uint8_t type) { tool = valid::PatternTool(type, AnyRegion(input, 30)); };
  const auto area = [&](uint8_t type) { tool = valid::AreaTool(type, AnyRegion(input, 10)); };
  // Replies to sending are ignored, since a refused bank is a case to go on from. The two
  // scribbles on the common settings leave out what lies between the first byte of sMasterImage
  // and sTriggerSetting.
  const std::function<void()> steps[] = {
      [&] { pattern(vsa == POS_VSA_INDEX ? VsaType::PositionAdjust : VsaType::Shape); },
      [&] { pattern(VsaType::Count); },
      [&] { area(VsaType::MonoArea); },
      [&] { area(VsaType::ColorArea); },
      [&] {
        // Written whatever the slot's type is, so masks can also land in a record that is not an
        // area tool's.
        taught.sArea.sTemplateMaskVectorItems = valid::Masks({AnyRegion(input, 10), AnyRegion(input, 10)});
      },
      [&] { tool.sOperationSetting.sShape = {.sSearchAreaBody = AnyRegion(input, 30).sRectangle, .nEndAngle = 1800}; },
      [&] { common.sPicture.sScreenArea = {.sArea = AnyArea(input)}; },
      [&] { common.sLightAdjust = {.byEnable = true, .sArea = AnyArea(input)}; },
      [&] { Scribble(input, WritableBytesOf(taught).first(40)); },
      [&] { Scribble(input, WritableBytesOf(taught).first(4 + sizeof(taught.sShape))); },
      [&] { Scribble(input, WritableBytesOf(tool.sOperationSetting.sCount)); },
      [&] { Scribble(input, WritableBytesOf(common).first(offsetof(tsBANK_SETTING_COMMON, sMasterImage) + 1)); },
      [&] { Scribble(input, WritableBytesOf(common).subspan(offsetof(tsBANK_SETTING_COMMON, sTriggerSetting))); },
      [&] { Sensor().SetBankSetting(0); },
      [&] { Sensor().SetVsaSetting(vsa, input.ConsumeIntegralInRange<uint8_t>(0, VsaPart::Last)); },
      [&] { Inspect(input); },
  };
  steps[input.ConsumeIntegralInRange<size_t>(0, std::size(steps) - 1)]();
}

// A new simulator is 91 MB to clear, so one of each kind serves all inputs. They can take turns, because deleting the
// current bank also empties the vision library that they share.
void StartOver(FuzzedDataProvider& input) {
  static CommLib_Simulator mono(valid::Model(CameraKind::Mono));
  static CommLib_Simulator color(valid::Model(CameraKind::Color));
  camera_kind = input.ConsumeBool() ? CameraKind::Mono : CameraKind::Color;
  sensor = camera_kind == CameraKind::Mono ? &mono : &color;
  // Clears what the previous input left, since the simulators and the current bank outlive it.
  // SetBankSetting is called here only for bank 0, so bank 1 is one that no such call has filled.
  Require(Succeeded(Sensor().DeleteBankSetting(0)) && Succeeded(Sensor().GetBankSetting(1)));
  // Must follow the reading of the bank, which would otherwise replace these settings. Both planes
  // are painted for either camera.
  common.sMasterImage.byEnable = true;
  Paint(input, &common.sMasterImage.sMasterImageSet.uColor, common.sMasterImage.sMasterImageSet.uMono);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  StartOver(input);
  for (int step = 0; step < kMaxSteps && input.remaining_bytes() > 0; ++step) Step(input);
  // Sends whatever the steps left unsent, so every input ends with an inspection after its last
  // edits, even one that never chose to send or inspect.
  Sensor().SetBankSetting(0);
  Inspect(input);
  return 0;
}
