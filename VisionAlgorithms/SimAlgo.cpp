/*
 * Keeps the master images and a table of registered tools, teaches tools on the masters and runs
 * them on current images. Registering builds a model in model memory and fills the table entry
 * only afterwards, so table and models are two separate states. A run loads the kinds of image
 * that the registered tools look at, lets the position adjustment find its pattern, and passes the
 * resulting correction to the other tools through aligned copies. All of this is state shared by
 * the whole file: masters come first, then registrations, then runs.
 */
#include "VisionAlgorithms/SimAlgo.h"

#include <algorithm>
#include <optional>
#include <span>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Area/AreaTool.h"
#include "VisionAlgorithms/Area/BitImage.h"
#include "VisionAlgorithms/Core/ImageStore.h"
#include "VisionAlgorithms/Pattern/ModelMemory.h"
#include "VisionAlgorithms/Pattern/PatternTool.h"

namespace {

// Of the types that cannot be run, the one that would look at the grey image.
constexpr uint8_t kUnsupportedGreyType = 7;

struct Registration {
  uint8_t type;  // VsaType
  // False after WeakModel or EmptyReference. A pattern tool is then judged NG without a search,
  // while RunTool measures an area tool without looking at this flag.
  bool good;
  tsPOINTN template_center;  // Pattern tools only.
};

// The images of one kind of pixel.
template <typename Pixel>
struct Images {
  ImageStore<Pixel> master;
  ImageStore<Pixel> current;
  ImageStore<Pixel> aligned;

  tsRUN_IMAGE_CONTEXT ContextFor(const std::optional<tsPOSITIONADJUSTPARAM>& correction) {
    // Without a correction the tools read the current image itself. With one they read the aligned
    // copy, and the context carries the correction along.
    if (!correction) return {current.view()};
    aligned.LoadAligned(current.view(), *correction);
    return {aligned.view(), correction};
  }
};

std::array<Registration, VSA_MAX_NUM> registrations;
Images<uint16_t> color_images;
Images<uint8_t> mono_images;

bool LooksAtGrey(uint8_t type) {
  return IsPatternVsa(type) || type == VsaType::MonoArea || type == kUnsupportedGreyType;
}

bool HasMasterFor(uint8_t type) {
  return LooksAtGrey(type) ? mono_images.master.HasImage() : color_images.master.HasImage();
}

bool HasPositionAdjust() { return registrations[POS_VSA_INDEX].type == VsaType::PositionAdjust; }

// Starts behind the position adjustment's index, so that tool alone never causes an image to be
// aligned for the others.
std::span<const Registration> InspectingTools() { return std::span(registrations).subspan(POS_VSA_INDEX + 1); }

bool SimAlgo_HasGreyTools() { return std::ranges::any_of(InspectingTools(), LooksAtGrey, &Registration::type); }

bool SimAlgo_HasColourTools() {
  return std::ranges::count(InspectingTools(), VsaType::ColorArea, &Registration::type) != 0;
}

bool IsGiven(const tsIMAGEIMPORTEXPORT* image) { return image && image->bExist; }

VisionResult CheckImages(const tsIMAGEIMPORTEXPORT* color, const tsIMAGEIMPORTEXPORT* mono) {
  for (const tsIMAGEIMPORTEXPORT* image : {color, mono}) {
    // A null or absent image passes, so Ok does not mean that an image was given.
    if (!IsGiven(image)) continue;
    if (!HasPixels(*image)) return VisionResult::BadArgument;
    if (!FitsTheFrame(*image)) return VisionResult::WrongImageGeometry;
  }
  return VisionResult::Ok;
}

VisionResult RegisterAreaTool(const tsAREACOLORSENSORREGISTERSETTING& setting, bool mono) {
  switch (AreaReference_Register(setting, mono ? mono_images.master.view() : color_images.master.view(), mono)) {
    case AreaReferenceResult::Registered: return VisionResult::Ok;
    case AreaReferenceResult::Empty: return VisionResult::EmptyReference;
    case AreaReferenceResult::MemoryFull: return VisionResult::MemoryFull;
    default: return VisionResult::RegistrationFailed;
  }
}

VisionResult BuildModel(const tsSENSORREGISTERSETTING& setting) {
  const uint8_t type = setting.bySensorType;
  if (IsPatternVsa(type)) return SimAlgo_RegisterPatternTool(setting.sShape, mono_images.master.view().image);
  if (IsAreaVsa(type)) return RegisterAreaTool(setting.sArea, type == VsaType::MonoArea);
  // A type that is neither pattern nor area gets this far only if its master exists, because
  // SimAlgo_RegisterTool asks HasMasterFor first.
  return VisionResult::Unsupported;
}

// Runs before any check of SimAlgo_RunInspection, so a refused run leaves no judgement of an
// earlier one behind. An index without a tool gets the type None.
void SimAlgo_ResetResults(const ToolResults& results) {
  for (int tool = 0; tool < VSA_MAX_NUM; ++tool) {
    if (!results[tool]) continue;
    results[tool]->bySensorType = registrations[tool].type;
    results[tool]->byResult = Judgement::None;
  }
}

// For a pattern too weak to be searched.
void SimAlgo_NotRunResult(tsSENSORRESULT& result) {
  result.byResult = Judgement::Ng;
  result.sShape.wDetectedCount = 0;
}

VisionResult SimAlgo_RunPositionAdjust(const tsSHAPESENSOROPERATIONSETTING& operation, tsSENSORRESULT& result,
                                       tsPOSITIONADJUSTPARAM& correction) {
  const Registration& registration = registrations[POS_VSA_INDEX];
  if (!registration.good) {
    SimAlgo_NotRunResult(result);
    return VisionResult::NothingFound;
  }
  const tsPATTERN_MODEL* const model = PatternModel_Find(POS_VSA_INDEX);
  if (!model) return VisionResult::RegistrationFailed;
  SimAlgo_RunShape({mono_images.current.view()}, *model, operation, result);
  // A detection that is not judged OK gives no correction either; the run then ends here and the
  // other tools keep their cleared judgement.
  if (result.sShape.wDetectedCount == 0 || result.byResult != Judgement::Ok) return VisionResult::NothingFound;

  const tsPOSITIONCONTROL& detected = result.sShape.sResult.sPositionDescription;
  // Leads from the template centre stored at registration, with angle 0, to the detected point and
  // angle. The inspecting images are aligned by this pair.
  correction = {Geometry_Position(registration.template_center.nX, registration.template_center.nY, 0),
                {Geometry_PointToPixelsUnsigned(detected.sPoint), detected.nAngle}};
  return VisionResult::Ok;
}

VisionResult RunTool(int tool, const tsRUN_IMAGE_CONTEXT& context, const tsSENSOROPERATIONSETTINGDETAIL& operation,
                     tsSENSORRESULT& result) {
  const Registration& registration = registrations[tool];
  // SimAlgo_ClearImages drops masters and models but not the registrations, so a registered tool
  // can lack both. They are checked before the models found below are dereferenced.
  if (!HasMasterFor(registration.type)) return VisionResult::NoMasterImage;
  if (!ModelMem_Find(tool)) return VisionResult::NotRegistered;
  if (IsAreaVsa(registration.type)) {
    const bool mono = registration.type == VsaType::MonoArea;
    AreaTool_Measure(context, *AreaReference_Find(tool), operation.sArea, mono, result);
  } else if (!registration.good) {
    SimAlgo_NotRunResult(result);
  } else if (registration.type == VsaType::Count) {
    SimAlgo_RunCount(context, *PatternModel_Find(tool), operation.sCount, result);
  } else {
    SimAlgo_RunShape(context, *PatternModel_Find(tool), operation.sShape, result);
  }
  return VisionResult::Ok;
}

VisionResult RunInspectingTools(const std::optional<tsPOSITIONADJUSTPARAM>& correction,
                                const ToolOperations& operations, const ToolResults& results) {
  // Aligning an image is costly, so it is done only for a kind that some tool looks at.
  const auto grey = SimAlgo_HasGreyTools() ? mono_images.ContextFor(correction) : tsRUN_IMAGE_CONTEXT{};
  const auto color = SimAlgo_HasColourTools() ? color_images.ContextFor(correction) : tsRUN_IMAGE_CONTEXT{};
  // Remains NotRegistered when the loop runs no tool. Otherwise it is the result of the last tool
  // run; a failure ends the loop, and the tools behind it keep the judgement None.
  VisionResult outcome = VisionResult::NotRegistered;
  for (int tool = POS_VSA_INDEX + 1; tool < VSA_MAX_NUM; ++tool) {
    const uint8_t type = registrations[tool].type;
    if (type == VsaType::None || !operations[tool] || !results[tool]) continue;
    outcome = RunTool(tool, LooksAtGrey(type) ? grey : color, *operations[tool], *results[tool]);
    if (outcome != VisionResult::Ok) break;
  }
  return outcome;
}

}  // namespace

VisionResult SimAlgo_SetMasterImages(const tsIMAGEIMPORTEXPORT* color, const tsIMAGEIMPORTEXPORT* mono) {
  if (!color && !mono) return VisionResult::BadArgument;
  if (const VisionResult checked = CheckImages(color, mono); checked != VisionResult::Ok) return checked;
  // With nothing registered, the kind that is not given keeps its master, so the two can be set in
  // separate calls. Once a tool is registered, a call with only a colour image leaves no mono
  // master.
  if (std::ranges::any_of(registrations, [](const Registration& tool) { return tool.type != VsaType::None; })) {
    SimAlgo_ClearRegistrations();
    SimAlgo_ClearImages();
  }
  if (IsGiven(mono)) mono_images.master.LoadIntoFrame(ViewInFrame(*mono));
  if (IsGiven(color)) color_images.master.LoadIntoFrame(ViewInFrame(*color));
  return VisionResult::Ok;
}

VisionResult SimAlgo_RegisterTool(const tsSENSORREGISTERSETTING& setting, size_t tool) {
  const uint8_t type = setting.bySensorType;
  if (type == VsaType::None || tool >= VSA_MAX_NUM || (type == VsaType::PositionAdjust && tool != POS_VSA_INDEX)) {
    return VisionResult::BadArgument;
  }
  // Up to this check the index keeps the tool it held. From the removal below on, a failure leaves
  // it unregistered.
  if (!HasMasterFor(type)) return VisionResult::NoMasterImage;
  if (SimAlgo_IsRegistered(tool)) {
    if (const VisionResult removed = SimAlgo_UnregisterTool(tool); removed != VisionResult::Ok) return removed;
  } else {
    // A model that outlived SimAlgo_ClearRegistrations would be found in place of the new one.
    ModelMem_Free(tool);
  }

  ModelMem_Begin(tool);
  const VisionResult built = BuildModel(setting);
  if (built != VisionResult::Ok && built != VisionResult::WeakModel && built != VisionResult::EmptyReference) {
    return built;
  }
  if (!ModelMem_Commit()) return VisionResult::MemoryFull;
  // Written only after the commit, so a failed build leaves no entry behind. A weak or empty model
  // is entered too, but with `good` false.
  registrations[tool] = {type, built == VisionResult::Ok};
  // SimAlgo_RunPositionAdjust needs this point as the start of its correction.
  if (IsPatternVsa(type)) registrations[tool].template_center = SimAlgo_TemplateCenter(setting.sShape.sTemplateVector);
  return built;
}

VisionResult SimAlgo_UnregisterTool(size_t tool) {
  // An index past the table holds no tool either.
  if (!SimAlgo_IsRegistered(tool)) return VisionResult::NotRegistered;
  // The entry goes before the model, so the tool counts as unregistered even when ModelMem_Free
  // reports a failure.
  registrations[tool] = {};
  return ModelMem_Free(tool);
}

bool SimAlgo_IsRegistered(size_t tool) { return tool < VSA_MAX_NUM && registrations[tool].type != VsaType::None; }

void SimAlgo_ClearRegistrations() { registrations = {}; }

// The registrations stay. SimAlgo_SetMasterImages clears them first; otherwise RunTool would
// answer NoMasterImage for them until a new master is set.
void SimAlgo_ClearImages() {
  Dma_Reset();
  color_images.master.Forget();
  mono_images.master.Forget();
  WorkMem_Reset();
  ModelMem_Clear();
}

VisionResult SimAlgo_RunInspection(const tsIMAGEIMPORTEXPORT* color, const tsIMAGEIMPORTEXPORT* mono,
                                   const ToolOperations& operations, const ToolResults& results) {
  SimAlgo_ResetResults(results);
  if (const VisionResult checked = CheckImages(color, mono); checked != VisionResult::Ok) return checked;
  // The other tools depend on the position, so a missing entry for the position adjustment refuses
  // the whole run, while a null entry for another tool only skips that tool.
  if (HasPositionAdjust() && (!mono || !operations[POS_VSA_INDEX] || !results[POS_VSA_INDEX])) {
    return VisionResult::BadArgument;
  }
  // A kind is loaded only if a registered tool looks at it. The position adjustment needs the mono
  // image even when all the other tools work on colour.
  if (IsGiven(mono) && (HasPositionAdjust() || SimAlgo_HasGreyTools())) mono_images.current.Load(ViewInFrame(*mono));
  if (IsGiven(color) && SimAlgo_HasColourTools()) color_images.current.Load(ViewInFrame(*color));

  // Stays empty without a position adjustment, which makes ContextFor hand out the images
  // unaligned.
  std::optional<tsPOSITIONADJUSTPARAM> correction;
  if (HasPositionAdjust()) {
    const VisionResult adjusted =
        SimAlgo_RunPositionAdjust(operations[POS_VSA_INDEX]->sShape, *results[POS_VSA_INDEX], correction.emplace());
    if (adjusted != VisionResult::Ok) return adjusted;
  }
  return RunInspectingTools(correction, operations, results);
}

VisionResult SimAlgo_GetModelPoints(tsROUNDEDDISPSHAPECOORDINATEPOINTS& outline, size_t tool) {
  if (tool >= VSA_MAX_NUM) return VisionResult::OutOfRange;
  if (!mono_images.master.HasImage()) return VisionResult::NoMasterImage;
  if (!IsPatternVsa(registrations[tool].type)) return VisionResult::WrongToolKind;
  const tsPATTERN_MODEL* const model = PatternModel_Find(tool);
  if (!model) return VisionResult::NotRegistered;

  // The model's coordinates have six fractional bits, which are dropped before scaling: 200 stands
  // for 3.125 pixels and becomes 3, then 30. A negative value rounds down and wraps in the
  // unsigned field: -100 becomes -2, then -20, stored as 65516.
  const auto tenths_of_q6 = [](int16_t value) { return static_cast<uint16_t>((value >> 6) * COORDINATESCALING); };
  outline.sOffset = {};
  // A model with more points than the outline can hold is cut off at the end. Below, the points
  // are stored as pairs, x at the even places and y at the odd ones.
  outline.wCurrentPointCount = std::min<uint16_t>(model->sDisplayPoints.wCount, MAX_SHAPE_DISPMODEL_COUNT);
  for (int index = 0; index < outline.wCurrentPointCount; ++index) {
    const tsPOINTN point = model->sDisplayPoints.asPoints[index];
    outline.awVectorToEachPoint[2 * index] = tenths_of_q6(point.nX);
    outline.awVectorToEachPoint[2 * index + 1] = tenths_of_q6(point.nY);
  }
  return VisionResult::Ok;
}

VisionResult SimAlgo_GetEdgeImage(ts1PIXELMAPTO1BITBINARYIMAGE& edges, uint8_t edge_sensitivity) {
  if (!mono_images.master.HasImage()) return VisionResult::NoMasterImage;
  WorkMem_Reset();
  const WorkMemScope scope(teWORK_POOL::Large);
  // The edges are first drawn into a working plane of the frame's size, and packing that plane
  // then fills the caller's one-bit image.
  const tsWORK_IMAGE plane = ImageOp_Alloc8(teWORK_POOL::Large, {IMAGE_WIDTH, IMAGE_HEIGHT}, true);
  Edge_PreviewImage(mono_images.master.view().image, edge_sensitivity, plane);
  ColorExtract_PackBits(plane, edges);
  return VisionResult::Ok;
}
