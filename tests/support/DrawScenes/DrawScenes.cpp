/*
 * Builds scenes by writing straight into the global data model, and sets the observers of the
 * stores that it fills. ShowMaster comes first, as it clears the bank, the outlines and the view;
 * the other functions add to what it leaves. ShowLiveResult copies the master image and the tools
 * into the monitor data, so whatever is added afterwards is missing from the live picture. Pixel
 * draws and reads one place of the frame.
 */
#include "tests/support/DrawScenes/DrawScenes.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Draw/DrawCore.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"

namespace draw_scenes {
namespace {

// Both names refer into the current bank, so clearing the bank clears what they show.
tsBANK_SETTING_COMMON& common = CommData_CurrentBank.sBankSettingCommon;
tsMASTER_IMAGE_SET& master = common.sMasterImage.sMasterImageSet;

// A result carries its own copy of the taught settings. An empty slot is judged None, any other
// Ok.
void CopyToResult(const tsBANK_SETTING_VSA& tool, tsSENSOR_SETTING& snapshot, tsSENSORRESULT& result) {
  const tsSENSORREGISTERSETTING& taught = tool.sRegisterSetting;
  result.bySensorType = taught.bySensorType;
  result.byResult = taught.bySensorType == VsaType::None ? Judgement::None : Judgement::Ok;
  if (IsAreaVsa(taught.bySensorType)) {
    snapshot.sColorArea.sTemplateVector = taught.sArea.sTemplateVector;
    snapshot.sColorArea.sAreaHsvThreshold = taught.sArea.sAreaTuningConfig.sAreaHsvThreshold;
  } else if (IsPatternVsa(taught.bySensorType)) {
    snapshot.sShape = {taught.sShape.sTemplateVector, tool.sOperationSetting.sShape};
    // The match is put at the taught rectangle's centre, so the pattern appears where it was
    // taught.
    result.sShape = {1, {{taught.sShape.sTemplateVector.sRectangle.sCenterPosition, 0}, 100}};
  }
}

}  // namespace

void ShowMaster(uint8_t camera_kind) {
  // Must precede the fills below, which write into this bank.
  Clear(CommData_CurrentBank);
  Clear(CommData_OutlineInfo);
  Clear(CommData_OutlineInfoBinary);
  Clear(CommData_SystemSetting);
  CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind = camera_kind;
  common.sPicture.sScreenArea.sArea = kWholeImageArea;
  common.sMasterImage.byEnable = 1;
  std::ranges::fill(master.uColor.awImageBuffer, kGroundColor);
  std::ranges::fill(master.uMono.abyImageBuffer, kGroundGrey);

  EraserRing.current_slot = kNoEraserSlot;
  GUIData_EraserHoverBox = {};
  // Replaces the whole record, zoom and display patterns included. So the pattern is set after it,
  // and a test calls SetView and SetDisplayPattern after ShowMaster.
  GUIData_SystemInfo = {.running_image_display = true, .active_vsa = kNoVsa};
  SetDisplayPattern(VsaDisplayPattern::FlatOverlay);
  GUIData_ResetViewState();
  GUIData_ViewState.source = DisplaySource::MasterImage;
  GUIData_ViewState.regions_shown = true;
  GUIData_ViewState.region_scope = RegionScope::AllVsas;
  DataChangeObserver_BankSettingReceived.Set();
  DataChangeObserver_OutlineReceived.Set();
  DataChangeObserver_OutlineBinaryReceived.Set();
}

void SetView(ZoomCode zoom, int width, int height) {
  GUIData_SystemInfo.zoom = zoom;
  // The view's size is kept in tenths: 640 is stored as 6400.
  GUIData_ViewState.width = 10 * width;
  GUIData_ViewState.height = 10 * height;
}

void SetDisplayPattern(VsaDisplayPattern pattern) { GUIData_SystemInfo.vsa_display_pattern.fill(pattern); }

void PaintPart(int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y) {
    // Nothing is clipped. A part that passes the right edge would go on in the next row, so it
    // must lie within the image.
    std::fill_n(&master.uColor.awImageBuffer[y * IMAGE_WIDTH + left], width, kPartColor);
    std::fill_n(&master.uMono.abyImageBuffer[y * IMAGE_WIDTH + left], width, kPartGrey);
  }
  DataChangeObserver_BankSettingReceived.Set();
}

tsBANK_SETTING_VSA& AddTool(size_t index, uint8_t type, const tsVECTORAREAITEM& region) {
  tsBANK_SETTING_VSA& tool = CommData_CurrentBank.asBankSettingVsa[index];
  Clear(tool);
  tool.sRegisterSetting.bySensorType = type;
  *GUILibIF_GetToolRegionItem(tool.sRegisterSetting) = region;
  if (IsAreaVsa(type)) {
    // Takes every hue and saturation but only values from 160 up, which lies between kGroundGrey,
    // 100, and kPartGrey, 200.
    tool.sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold = {
        {0, AREA_HSV_H_MAX}, {0, AREA_HSV_S_MAX}, {160, AREA_HSV_V_MAX}, 0, 1};
  } else {
    // A set bit keeps its pixel, so a full mask has nothing erased.
    std::ranges::fill(tool.sRegisterSetting.sShape.sTemplateMask.abyBuff, BYTE_MAX);
    SetSearchArea(tool, Box(0, 0, IMAGE_WIDTH, IMAGE_HEIGHT));
    // Must follow SetSearchArea, which replaces the whole header and would undo it.
    tool.sOperationSetting.sShape.sSearchAreaHeader.byMaximizeRegion = 1;
    tool.sOperationSetting.sShape.wScore = 70;
  }
  return tool;
}

void SetSearchArea(tsBANK_SETTING_VSA& tool, const tsVECTORAREAITEM& area) {
  tool.sOperationSetting.sShape.sSearchAreaHeader = area.sHeader;
  // Only the rectangle is copied, so the area should come from Box.
  tool.sOperationSetting.sShape.sSearchAreaBody = area.sRectangle;
}

void AddMask(tsBANK_SETTING_VSA& tool, const tsVECTORAREAITEM& mask) {
  tsVECTORAREAITEMS& masks = tool.sRegisterSetting.sArea.sTemplateMaskVectorItems;
  // The index byCount is the first free one: with two masks present, the new one goes to index 2.
  GUILibIF_SetVectorItem(masks, masks.byCount, mask);
}

void AddEdge(int x, int y) {
  for (auto& image : CommData_OutlineInfoBinary.as1PixelMapTo1BitBinaryImage) {
    // Eight pixels share a byte, the leftmost in the lowest bit: x = 10 in row 0 is bit 2 of byte
    // 1. Taking the bit from x alone needs an IMAGE_WIDTH that is a multiple of 8.
    image.abyBuff[(y * IMAGE_WIDTH + x) / BYTE_BIT] |= 1 << x % BYTE_BIT;
  }
  DataChangeObserver_OutlineBinaryReceived.Set();
}

void AddModelPoint(size_t index, int dx, int dy) {
  auto& outline = CommData_OutlineInfo.asRoundedDispShapeCoordinatePoints[index];
  // Points are stored as x and y in turn, in tenths of a pixel. Negative offsets wrap around: a dx
  // of -3 becomes -30, stored as 65506.
  outline.awVectorToEachPoint[2 * outline.wCurrentPointCount] = static_cast<uint16_t>(10 * dx);
  outline.awVectorToEachPoint[2 * outline.wCurrentPointCount + 1] = static_cast<uint16_t>(10 * dy);
  ++outline.wCurrentPointCount;
  DataChangeObserver_OutlineReceived.Set();
}

tsVSA_RUNNING_INFO& ShowLiveResult() {
  // Flips before Current is asked for, so that the writes below land in the buffers now shown.
  CommData_MonitorData.Flip(MonitorMask::Image | MonitorMask::RunningInfo);
  tuIMAGE_SET& image = CommData_MonitorData.image.Current();
  image.sImageSetColor.sArea = kWholeImageArea;
  if (CommData_IsColorSensor()) {
    image.sImageSetColor.uColor = master.uColor;
    image.sImageSetColor.uMono = master.uMono;
  } else {
    image.sImageSetMono.uMono = master.uMono;
  }

  // The caller gets this same record, and can change a tool's result before drawing.
  tsVSA_RUNNING_INFO& info = CommData_MonitorData.running_info.Current();
  Clear(info);
  for (int index = 0; index < VSA_MAX_NUM; ++index) {
    CopyToResult(CommData_CurrentBank.asBankSettingVsa[index], info.sSettingInfo.asSensor[index],
                 info.asSensorResult[index]);
  }
  GUIData_ViewState.source = DisplaySource::LiveImage;
  GUIData_ViewState.result_colors = true;
  return info;
}

Bgr Pixel(int x, int y) {
  DrawCore_Draw();
  // Read after drawing, so width and bytes belong to the new frame. Rows follow each other without
  // padding, three bytes a pixel: at a width of 640, the pixel (2, 1) starts at byte 1926.
  const auto bytes = ImageData_RgbBuffer.Bytes().subspan(3 * (y * ImageData_RgbBuffer.width + x), 3);
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16;
}

}  // namespace draw_scenes
