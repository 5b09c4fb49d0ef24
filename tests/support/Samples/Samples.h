// The files that the example starts from, for want of a real sensor: a blank backup, and pictures of a drawn part. The
// part is a plate that carries, from left to right, a bracket, a washer and an orange label.

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Common/ErrorDef.h"
#include "Common/Records/Images.h"
#include "Common/Records/Tools.h"
#include "Common/Records/Version.h"
#include "tests/support/Scenes/Scene.h"

namespace samples {

enum class Defect { None, BrokenWasher, TornLabel, NoPart };

struct Sample {
  std::u16string_view name;  // Of its file, less ".zup".
  Defect defect;
  scenes::Pose pose;
};

inline constexpr Sample kMaster = {u"master", Defect::None, scenes::kCentered};
inline constexpr Sample kParts[] = {
    {u"good", Defect::None, {1610, 1185, 0}},
    {u"moved", Defect::None, {1740, 960, 120}},
    {u"damaged", Defect::BrokenWasher, {1520, 1310, -70}},
    {u"torn", Defect::TornLabel, {1650, 1120, 40}},
    {u"missing", Defect::NoPart, scenes::kCentered},
};

// What a sensor of this CameraKind reports of itself, as the backup holds it.
tsVISIONSENSOR_VERSION Model(uint8_t camera_kind);

// What a camera of this CameraKind sees. The seed is that of its noise.
std::unique_ptr<tuIMAGE_SET> Picture(const Sample& sample, uint8_t camera_kind, uint32_t seed);

// A position adjustment on the bracket, a shape tool on the washer and an area tool on the label.
std::array<tsBANK_SETTING_VSA, 3> Tools(uint8_t camera_kind);

// It uses the data model and a simulator of the calling program's own, so call it before connecting there.
teERROR_CODE WriteBlankBackup(std::u16string_view path, uint8_t camera_kind);

// Writes that as "blank.zua", and the master and the parts, into a folder that exists.
teERROR_CODE WriteFiles(std::u16string_view folder, uint8_t camera_kind);

}  // namespace samples
