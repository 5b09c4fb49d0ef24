/*
 * Builds the sample files from drawn scenes and a simulated sensor. Plate assembles the part with
 * its defect, Picture renders it into an image record, and WriteFiles saves one picture for each
 * sample after the blank backup. Model describes the sensor that the simulator plays, and Tools
 * places its regions by the same pitch as the pieces on the plate, so drawing and inspection stay
 * in step. The backup goes through the global data model and the current simulator, so it must not
 * run alongside other use of them.
 */
#include "tests/support/Samples/Samples.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Common/TextField.h"
#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "tests/support/ValidSettings.h"

namespace samples {
namespace {

using enum scenes::Shape::Kind;

constexpr scenes::Color kBelt = {28, 30, 34};
constexpr scenes::Color kPlate = {62, 76, 100};
constexpr scenes::Color kSteel = {205, 210, 215};
constexpr scenes::Color kOrange = {240, 150, 30};
constexpr tsAREAHSVTHRESHOLD kOrangePixels = {{20, 50}, {128, 255}, {128, 255}, ColorClass::VividBright, true};

// In pixels: from one piece on the plate to the next, and the side of a region that holds one.
constexpr int kPitch = 82;
// Less than the pitch, so neighbouring regions stay 82 - 76 = 6 pixels apart.
constexpr int kRegionSize = 76;
constexpr int kPiecePercent = 70;

// Appends a copy of the piece, moved sideways by x. Its holes become ordinary shapes in the
// plate's colour, because what shows through a mounted piece is the plate and not the belt.
void Mount(scenes::Part& plate, const scenes::Part& piece, int x) {
  for (scenes::Shape shape : piece) {
    shape.x += x;
    if (std::exchange(shape.is_hole, false)) shape.color = kPlate;
    plate.push_back(shape);
  }
}

// The plate comes first and the defects last, since later shapes are meant to cover earlier ones.
// It is 3 * 82 + 10 = 256 wide, with the pieces centred at -82, 0 and 82. A defect is an oval in
// the plate's colour that hides part of a piece; NoPart adds nothing here, as Picture then draws
// no plate at all.
scenes::Part Plate(Defect defect) {
  scenes::Part plate = {{Box, 0, 0, 3 * kPitch + 10, 100, kPlate}};
  Mount(plate, scenes::Bracket(kSteel, kPiecePercent), -kPitch);
  Mount(plate, scenes::Washer(kSteel, kPiecePercent), 0);
  Mount(plate, {{Box, 0, 0, 52, 40, kOrange}}, kPitch);
  if (defect == Defect::BrokenWasher) Mount(plate, {{Oval, 16, -12, 56, 56, kPlate}}, 0);
  if (defect == Defect::TornLabel) Mount(plate, {{Oval, 14, 12, 52, 56, kPlate}}, kPitch);
  return plate;
}

// Exposure times that grow by about 3 % from one step to the next, and never stand still.
tsBRIGHTNESS_TABLE BrightnessTable(uint32_t first_exposure) {
  // Every step is in use, so the table must start at its own first step: a level picks step level - 1 + offset.
  tsBRIGHTNESS_TABLE table = {.abyAnalogGainNumber = {1, 1, 4},
                              .abyDigitalGain = {1, 1, 2},
                              .abyFpgaGain = {1, 2, 2},
                              .byBrightnessTableActiveSize = BRIGHTNESS_TABLE_MAX_NUM,
                              .byBrightnessTableOffset = 0};
  uint32_t exposure = first_exposure;
  for (uint32_t& time : table.adwExposureTime) {
    time = exposure;
    // Integer division would leave small values where they are: 10 * 103 / 100 is 10, so the other
    // term gives 11. The percentage takes the larger step from 67 on, which goes to 69.
    exposure = std::max(exposure + 1, exposure * 103 / 100);
  }
  return table;
}

}  // namespace

// The kinds differ only in the picture log that a sensor keeps without FTP. The focus reaches as far as the simulator
// lets a bank's focus position go.
tsVISIONSENSOR_VERSION Model(uint8_t camera_kind) {
  const bool color = camera_kind == CameraKind::Color;
  // Starts from the valid model of the tests and overwrites what the samples need, so fields not
  // set below keep the values given there.
  tsVISIONSENSOR_VERSION model = valid::Model(camera_kind);
  tsVISIONSENSOR_PROOF& proof = model.sProof;
  proof.sCameraSpec.sAutoFocus = {.byAutoFocus = FocusKind::Auto,
                                  .wNearRange = 100,
                                  .wFarRange = 300,
                                  .wOneStepWidth = 4,
                                  .wNeighborhoodRejectWidth = 20};
  proof.sCameraSpec.byFocusDistanceKind = FocusDistanceKind::Standard;
  SetTextField(proof.acSerialNo, "ZT2412A0137");
  // Locally administered, so that it can stand for no real device.
  proof.sMacAddress = {{0x02, 0x5A, 0x54}, {0x24, 0x01, 0x37}};
  proof.dwCipSerialNo = 0x24120137;
  proof.byClockAvailable = 1;
  SetTextField(proof.acProofreadDate, "2024/12/09");
  proof.sBrightnessTablePulse = BrightnessTable(10);
  proof.sBrightnessTableDC = BrightnessTable(40);
  SetTextField(proof.acGearModuleSerialNo, "GM2411B0962");
  // A lens of 6 mm over a picture whose short side is 2.7 mm on the chip.
  proof.sTrapezoidProof = {.wFocusDistance = 600, .wCmosShortSideLength = 270};
  proof.sBrightnessModeThre = {.wThreNormalToHigain = 180, .wThreHigainToNormal = 160};

  SetTextField(model.acBootVersion, "R1.00.03");
  SetTextField(model.acAplVersion, "R1.02.00");
  SetTextField(model.acFpgaVersion, "R1.01.05");
  SetTextField(model.acUpdateVersion, "R1.00.01");
  SetTextField(model.acJiguVersion, "R1.00.00");
  model.sCommVersion = model.sSettingVersion = {1, 2};
  model.sImageVersion = {1, 1};
  model.wMaxLogImageAvailable = color ? COLOR_CMOS_TYPE_LOG_IMAGE_MAX_NUM : MONO_CMOS_TYPE_LOG_IMAGE_MAX_NUM;
  model.dwWorkMemorySize = WORKMEMORY_SIZE;
  // Declares every tool type up to VsaType::Last available, one bit each.
  for (int type = 0; type <= VsaType::Last; ++type) model.dwSensorKindAvailable |= VsaTypeBit(type);
  model.byMaxNumBank = BANK_MAX_NUM;
  model.byMaxNumVsa = VSA_MAX_NUM;
  model.dwAvilableInfo = kModelDataAvailable;
  return model;
}

std::unique_ptr<tuIMAGE_SET> Picture(const Sample& sample, uint8_t camera_kind, uint32_t seed) {
  scenes::Scene scene(kBelt);
  if (sample.defect != Defect::NoPart) scene.Draw(Plate(sample.defect), sample.pose);
  // Comes after the drawing so that the noise lies over part and belt alike, and a picture without
  // a part is still not uniform.
  scene.AddNoise(4, seed);

  auto image = std::make_unique<tuIMAGE_SET>();
  tsIMAGE_SET_COLOR& color = image->sImageSetColor;
  // Set through the colour member for both kinds; only the place of the grey pixels depends on the
  // kind.
  color.sArea = kWholeImageArea;
  if (camera_kind == CameraKind::Color) std::ranges::copy(scene.Rgb565(), color.uColor.awImageBuffer);
  // A colour picture carries its grey version beside the RGB565 pixels, while a mono one has the
  // grey pixels alone.
  tuMONO_IMAGE& grey = camera_kind == CameraKind::Color ? color.uMono : image->sImageSetMono.uMono;
  std::ranges::copy(scene.Mono(), grey.abyImageBuffer);
  return image;
}

std::array<tsBANK_SETTING_VSA, 3> Tools(uint8_t camera_kind) {
  const auto region = [](int x) {
    // Centres the box in the picture and then shifts it, so the regions fit the centred master.
    // The other samples may be moved or turned away from them.
    return valid::Box((IMAGE_WIDTH - kRegionSize) / 2 + x, (IMAGE_HEIGHT - kRegionSize) / 2, kRegionSize, kRegionSize);
  };
  return {valid::PatternTool(VsaType::PositionAdjust, region(-kPitch)), valid::PatternTool(VsaType::Shape, region(0)),
          camera_kind == CameraKind::Color ? valid::AreaTool(VsaType::ColorArea, region(kPitch), kOrangePixels)
                                           : valid::AreaTool(VsaType::MonoArea, region(kPitch))};
}

// A new simulator supplies the factory settings.
teERROR_CODE WriteBlankBackup(std::u16string_view path, uint8_t camera_kind) {
  // The simulator is built from this global record, so it must be filled before connecting.
  CommData_SystemInfo = Model(camera_kind);
  teERROR_CODE code = CommLibIF_ConnectSimulator(CommData_SystemInfo);
  if (Succeeded(code)) code = CommLibIF_GetCurrent().GetVisionsensorSystemSetting();
  if (Succeeded(code)) code = CommDataFileLib_CreateZuaFile(path);
  // These writers take no arguments: they store what the data model holds, so the settings must
  // have been fetched by now. The first failure stays in code and skips the remaining steps.
  for (const auto write : {CommDataFileLib_WriteZuaVsss, CommDataFileLib_WriteZuaVsns, CommDataFileLib_WriteZuaBnkl}) {
    if (Succeeded(code)) code = write();
  }
  bool file_open = true;
  if (Succeeded(code)) code = CommDataFileLib_FinishZuaFile(file_open);
  // Runs after a failure too, so that no simulator stays connected.
  CommLibIF_SetSimulator(nullptr);
  return code;
}

teERROR_CODE WriteFiles(std::u16string_view folder, uint8_t camera_kind) {
  const std::u16string prefix = std::u16string(folder) + u"\\";
  teERROR_CODE code = WriteBlankBackup(prefix + u"blank.zua", camera_kind);

  uint32_t seed = 0;
  const auto write = [&](const Sample& sample) {
    // Each picture gets its own noise, the same on every run: the master has seed 1 and the parts
    // 2 to 6. Once a step has failed, the later ones are skipped and its code is returned.
    const std::u16string path = prefix + std::u16string(sample.name) + u".zup";
    if (Succeeded(code)) code = CommDataFileLib_SaveImageFile(path, *Picture(sample, camera_kind, ++seed), camera_kind);
  };
  write(kMaster);
  std::ranges::for_each(kParts, write);
  return code;
}

}  // namespace samples
