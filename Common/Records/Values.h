// Names for the values of the records' coded members, and the questions that every layer asks of them. The members are
// plain integers, because a sensor or a file may put anything there. A record names the group beside its member.

#pragma once

#include <cstdint>
#include <type_traits>

#include "Common/Records/Constants.h"
#include "Common/Records/Enumerations.h"
#include "Common/Records/Geometry.h"

// An enumerator as a sensor's record keeps it.
template <typename Enum>
requires std::is_enum_v<Enum>
constexpr uint8_t ToByte(Enum value) { return static_cast<uint8_t>(value); }

inline constexpr uint8_t kNoVsa = 255;
inline constexpr uint8_t kNoBank = 255;

// Whether the index lies within our records; a sensor may offer fewer tools and banks than they hold. These take any
// integer that a caller may hold, signed or not, without narrowing it first.
constexpr bool IsVsaSlot(int64_t index) { return index >= 0 && index < VSA_MAX_NUM; }
constexpr bool IsBankSlot(int64_t index) { return index >= 0 && index < BANK_MAX_NUM; }
constexpr bool IsValidRegisteredImageIndex(int64_t index) { return index >= 0 && index < TAT_IMAGE_MAX; }

// One pixel and the common angles, in the records' units of 0.1 pixel and 0.1 degree.
inline constexpr int32_t kPixel = COORDINATESCALING;
inline constexpr int32_t kRightAngle = 90 * ANGLESCALING;
inline constexpr int32_t kHalfTurn = 2 * kRightAngle;
inline constexpr int32_t kFullTurn = 4 * kRightAngle;

// From 0.1 pixel to whole pixels, halves away from zero.
constexpr int32_t NearestPixel(int32_t tenths) { return (tenths + (tenths < 0 ? -kPixel : kPixel) / 2) / kPixel; }

// The whole image in 0.1 pixel. Its size in pixels is IMAGE_WIDTH by IMAGE_HEIGHT.
inline constexpr uint16_t kImageWidthTenths = IMAGE_WIDTH * COORDINATESCALING;
inline constexpr uint16_t kImageHeightTenths = IMAGE_HEIGHT * COORDINATESCALING;
inline constexpr uint16_t kImageCenterXTenths = (kImageWidthTenths - COORDINATESCALING) / 2;
inline constexpr uint16_t kImageCenterYTenths = (kImageHeightTenths - COORDINATESCALING) / 2;
inline constexpr tsRECT_AREA kWholeImageArea = {kImageCenterXTenths, kImageCenterYTenths, kImageWidthTenths,
                                                kImageHeightTenths};

inline constexpr int32_t kThumbnailWidth = IMAGE_WIDTH / THUMBNAIL_RATIO;
inline constexpr int32_t kThumbnailHeight = IMAGE_HEIGHT / THUMBNAIL_RATIO;

// The blocks of a pattern tool's template mask.
inline constexpr int32_t kTemplateMaskBlockSize = 3;
inline constexpr int32_t kTemplateMaskColumns = 107;
inline constexpr int32_t kTemplateMaskRows = 80;

inline constexpr uint16_t kDefaultSensorPort = 63000;
inline constexpr uint16_t kDefaultFtpPort = 21;

// Long jobs, the sensor's and our own, report their progress in percent.
inline constexpr uint8_t kProgressDone = 100;

// The highest limit that a count tool takes.
inline constexpr int32_t kMaxWorkCount = MAX_SHAPE_DETECT_COUNT - 1;

namespace VsaType {
inline constexpr uint8_t None = ToByte(teVSA_TYPE::None);
inline constexpr uint8_t PositionAdjust = ToByte(teVSA_TYPE::PositionAdjust);  // Only ever tool POS_VSA_INDEX.
inline constexpr uint8_t Shape = ToByte(teVSA_TYPE::Shape);
inline constexpr uint8_t ColorArea = ToByte(teVSA_TYPE::ColorArea);
inline constexpr uint8_t MonoArea = ToByte(teVSA_TYPE::MonoArea);
inline constexpr uint8_t Count = ToByte(teVSA_TYPE::Count);
inline constexpr uint8_t Last = Count;
}  // namespace VsaType

// Whether a record may hold the type. That includes None, and the types that carry no parameters.
constexpr bool IsValidVsaType(int64_t type) { return type >= VsaType::None && type <= VsaType::Last; }

// Whether a tool of this type searches for a taught pattern.
constexpr bool IsPatternVsa(int64_t type) {
  return type == VsaType::PositionAdjust || type == VsaType::Shape || type == VsaType::Count;
}

// Whether a tool of this type counts pixels of a colour or grey range.
constexpr bool IsAreaVsa(int64_t type) { return type == VsaType::ColorArea || type == VsaType::MonoArea; }

// The type's bit in the model record's dwSensorKindAvailable; 0 for anything but a pattern or area tool.
constexpr uint32_t VsaTypeBit(int64_t type) { return IsPatternVsa(type) || IsAreaVsa(type) ? 1u << (type - 1) : 0; }

namespace CameraKind {
inline constexpr uint8_t Mono = 0;
inline constexpr uint8_t Color = 1;
}  // namespace CameraKind

namespace FocusKind {
inline constexpr uint8_t Auto = 0;   // Every other value means a fixed focus.
inline constexpr uint8_t Fixed = 1;  // The only one for which the mode flags change.
}  // namespace FocusKind

// The model record's dwAvilableInfo when the sensor holds its factory data. An automatic connection takes no other.
inline constexpr uint32_t kModelDataAvailable = 1;

namespace FocusDistanceKind {
inline constexpr uint8_t Standard = 0;  // The only one that colour sensors come in.
inline constexpr uint8_t Last = 2;
}  // namespace FocusDistanceKind

// The verdict of one tool, or of a whole inspection. Only Ok means a good part.
namespace Judgement {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Ok = 1;
inline constexpr uint8_t Ng = 2;
inline constexpr uint8_t Unknown = 3;  // What the front end is told of an image that has no result.
// Count and area tools say on which side of their limits a part failed.
inline constexpr uint8_t AboveUpperLimit = 3;
inline constexpr uint8_t BelowLowerLimit = 4;
inline constexpr uint8_t Last = BelowLowerLimit;
}  // namespace Judgement

// A statement about all tools, or a logic output. The one that the TotalType names is taken as the Judgement.
namespace Condition {
inline constexpr uint8_t None = Judgement::None;
inline constexpr uint8_t On = Judgement::Ok;
inline constexpr uint8_t Off = Judgement::Ng;
}  // namespace Condition

// Which Condition decides the overall result.
namespace TotalType {
inline constexpr uint8_t AllOk = 0;
inline constexpr uint8_t AnyOk = 1;
inline constexpr uint8_t AnyNg = 2;
inline constexpr uint8_t FirstLogic = 3;
inline constexpr uint8_t LastLogic = FirstLogic + LOGIC_OUTPUT_MAX - 1;
}  // namespace TotalType

namespace LogicOperator {
inline constexpr uint8_t And = 0;
inline constexpr uint8_t Or = 1;
}  // namespace LogicOperator

// Bit numbers in an inspection's status word, and so in the masks of a logic output.
namespace LogicSource {
inline constexpr uint8_t PositionAdjust = ToByte(teOUT_PATTERN::PositionAdjust);
inline constexpr uint8_t FirstTool = ToByte(teOUT_PATTERN::FirstTool);  // Tool 1.
inline constexpr uint8_t LastTool = ToByte(teOUT_PATTERN::LastTool);
inline constexpr uint8_t AllOk = ToByte(teOUT_PATTERN::AllOk);
inline constexpr uint8_t AnyOk = ToByte(teOUT_PATTERN::AnyOk);
inline constexpr uint8_t AnyNg = ToByte(teOUT_PATTERN::AnyNg);
inline constexpr uint8_t FirstLogic = ToByte(teOUT_PATTERN::Logic1);
inline constexpr uint8_t Count = FirstLogic + LOGIC_OUTPUT_MAX;
}  // namespace LogicSource

// The LogicSource that is on when this tool is OK.
constexpr int LogicSourceOfVsa(int index) {
  return index == POS_VSA_INDEX ? LogicSource::PositionAdjust : LogicSource::FirstTool + index - 1;
}

namespace VectorType {
inline constexpr uint8_t Rectangle = 0;
inline constexpr uint8_t Circle = 1;
inline constexpr uint8_t Ellipse = 2;
inline constexpr uint8_t WholeImage = 3;  // What the front end calls a maximised region. No record holds it.
}  // namespace VectorType

// How many masks a list with this byCount holds. A list that was never written is all ones, its count included.
constexpr uint8_t UsedMaskCount(uint8_t count) { return count == DEFAULT_VECTORITEM_COUNT ? 0 : count; }

namespace SearchPrecision {
inline constexpr uint8_t Low = 0;
inline constexpr uint8_t Medium = 1;
inline constexpr uint8_t High = 2;
inline constexpr uint8_t Last = High;
}  // namespace SearchPrecision

// The higher the value, the stronger an edge must be to count.
namespace EdgeSensitivity {
inline constexpr uint8_t High = 0;
inline constexpr uint8_t Medium = 1;
inline constexpr uint8_t Low = 2;
inline constexpr uint8_t Last = Low;
}  // namespace EdgeSensitivity

// The percentage at which an area tool's measured value is capped.
namespace ThresholdType {
inline constexpr uint8_t UpTo100 = 0;
inline constexpr uint8_t UpTo200 = 1;
inline constexpr uint8_t UpTo999 = 2;
}  // namespace ThresholdType

constexpr bool HasUpperThreshold(uint8_t threshold_type) { return threshold_type != ThresholdType::UpTo100; }

// How many bins of its histogram a tool uses. The threshold type matters to area tools only.
constexpr int32_t HistogramBinCount(uint8_t vsa_type, uint8_t threshold_type) {
  if (vsa_type == VsaType::Count) return MAX_SHAPE_DETECT_COUNT + 1;
  if (IsAreaVsa(vsa_type) && threshold_type == ThresholdType::UpTo999) return HISTOGRAM_DIVIDE - 1;
  return HISTOGRAM_DIVIDE;
}

// The area that counts as 100 percent.
namespace BaseAreaMode {
inline constexpr uint8_t Master = 0;      // As counted in the master image.
inline constexpr uint8_t FixedLarge = 1;  // AREA_BASE_AREA_FIX_MODE_LARGE
inline constexpr uint8_t FixedSmall = 2;  // AREA_BASE_AREA_FIX_MODE_SMALL
}  // namespace BaseAreaMode

// The kind of colour that was first picked for an area tool.
namespace ColorClass {
inline constexpr uint8_t VividBright = 0;
inline constexpr uint8_t PaleBright = 1;
inline constexpr uint8_t Achromatic = 2;  // Also every mono tool.
inline constexpr uint8_t PaleMid = 3;
inline constexpr uint8_t VividMid = 4;
inline constexpr uint8_t Dark = 5;
}  // namespace ColorClass

// How teaching a tool went. Failed is a bit; the two before it are warnings.
namespace RegStatus {
inline constexpr uint16_t Ok = 0;
inline constexpr uint16_t WeakPattern = 1;
inline constexpr uint16_t EmptyArea = 2;
inline constexpr uint16_t Failed = 0x8000;
}  // namespace RegStatus

namespace MasterRegStatus {
inline constexpr uint32_t LightAdjustRefused = 0x1;
}  // namespace MasterRegStatus

namespace TriggerType {
inline constexpr uint8_t Internal = 0;
inline constexpr uint8_t External = 1;
}  // namespace TriggerType

namespace BrightnessMode {
inline constexpr uint8_t Normal = 0;
inline constexpr uint8_t WideRange = 1;  // Pixel values are not proportional to the light.
inline constexpr uint8_t HighGain = 2;
inline constexpr uint8_t Last = HighGain;
}  // namespace BrightnessMode

namespace SkewDirection {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Horizontal = 1;
inline constexpr uint8_t Vertical = 2;
}  // namespace SkewDirection

// The sensor gives the following settings their meaning. The library checks their range and passes them on.
inline constexpr uint8_t kMaxLightingMode = 1;
inline constexpr uint8_t kMaxColorFilter = 6;
inline constexpr uint8_t kMaxPictureLogCondition = 1;
inline constexpr uint8_t kMaxFtpTrigger = 1;

namespace InputType {
inline constexpr uint8_t Standard = 0;  // Only with this type can inputs select the bank.
inline constexpr uint8_t Last = 1;
}  // namespace InputType

namespace OutputMode {
inline constexpr uint8_t Last = 1;
}  // namespace OutputMode

// The wiring of the inputs and outputs: the range that the front end may choose from.
namespace IoType {
inline constexpr uint8_t First = 1;
inline constexpr uint8_t Last = 2;
}  // namespace IoType

namespace FieldNetworkProtocol {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Cip = 1;
inline constexpr uint8_t Profinet = 2;
inline constexpr uint8_t Last = Profinet;
}  // namespace FieldNetworkProtocol

constexpr bool IsBankSelectInput(uint8_t function) {
  return function >= ToByte(teIN_PATTERN::BankBit0) && function <= ToByte(teIN_PATTERN::BankBit4);
}

inline constexpr int32_t kMonitorKindCount = 5;

constexpr uint32_t MonitorBit(teMONITOR_KIND kind) { return 1u << static_cast<int32_t>(kind); }

// The kinds that a monitoring request asks for, or that its reply holds.
namespace MonitorMask {
inline constexpr uint32_t Image = MonitorBit(teMONITOR_KIND::Image);
inline constexpr uint32_t State = MonitorBit(teMONITOR_KIND::State);
inline constexpr uint32_t RunningInfo = MonitorBit(teMONITOR_KIND::RunningInfo);
inline constexpr uint32_t Summary = MonitorBit(teMONITOR_KIND::Summary);
inline constexpr uint32_t Histogram = MonitorBit(teMONITOR_KIND::Histogram);
inline constexpr uint32_t All = Image | State | RunningInfo | Summary | Histogram;
}  // namespace MonitorMask

// What the user says that a registered image shows.
namespace TuningState {
inline constexpr uint8_t Ng = 0;
inline constexpr uint8_t Ok = 1;
}  // namespace TuningState

// The same in a shape-tuning table. These are bits, so that they can be gathered over all images.
namespace RegType {
inline constexpr uint8_t Ok = 1;
inline constexpr uint8_t Ng = 2;
}  // namespace RegType

// Area tuning lets the user tell two further kinds of NG image from a plain one.
namespace NgImageStatus {
inline constexpr uint8_t Plain = 0;
inline constexpr uint8_t FirstKind = 1;
inline constexpr uint8_t SecondKind = 2;
}  // namespace NgImageStatus

// Up to NarrowWithoutOk a setting was found; "narrow" means that an image lies close to one of its thresholds.
namespace AreaTuningResult {
inline constexpr uint8_t Good = 0;
inline constexpr uint8_t Narrow = 1;
inline constexpr uint8_t NarrowWithoutNg = 2;
inline constexpr uint8_t NarrowWithoutOk = 3;
inline constexpr uint8_t NotSeparable = 4;
inline constexpr uint8_t RejectedByMaster = 5;
inline constexpr uint8_t RejectedByImage = 6;
inline constexpr uint8_t NoSetting = 7;
}  // namespace AreaTuningResult
