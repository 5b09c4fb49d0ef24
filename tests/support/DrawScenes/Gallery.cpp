/*
 * Fills the global bank, view state and result records with sample scenes, and hands them out as a
 * list of named setup functions. The setups in the list stack up: a textured master image comes
 * first, then five tools with their patterns and painted parts, then the handles, masks or
 * judgements that one scene is about. Later steps write over fields that earlier ones have set, so
 * the calls have to stay in that order. Gallery() itself just builds the list; the globals change
 * when a scene's function is run.
 */
#include <algorithm>
#include <cstdlib>

#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "tests/support/DrawScenes/DrawScenes.h"

namespace draw_scenes {
namespace {

// The values are indices into the bank's tools and into the sensor results, so their order fixes
// which slot each sample tool takes. Being unscoped, they also convert to the uint8_t that
// ShowTools takes.
enum Tool : uint8_t { kAdjust, kShape, kArea, kCount, kRound };

tsBANK_SETTING_COMMON& common = CommData_CurrentBank.sBankSettingCommon;
tsBANK_SETTING_VSA* const tools = CommData_CurrentBank.asBankSettingVsa;
tsVIEW_STATE& view = GUIData_ViewState;

void ShowTexturedMaster(uint8_t camera_kind) {
  ShowMaster(camera_kind);
  SetView(ZoomCode::Times2, 640, 480);
  tsMASTER_IMAGE_SET& image = common.sMasterImage.sMasterImageSet;
  for (int index = 0; index < IMAGE_WIDTH * IMAGE_HEIGHT; ++index) {
    const int x = index % IMAGE_WIDTH;
    const int y = index / IMAGE_WIDTH;
    // Squares of 8 x 8 pixels alternate between 0 and 1: x = 8, y = 0 gives 1, and x = 8, y = 8
    // gives 0 again.
    const int shade = (x / 8 + y / 8) % 2;
    // The word holds fields of 5, 6 and 5 bits, and no sum may outgrow its field. At x = 8, y = 0
    // it is 4 << 11 | 23 << 5 | 9, which is 8937.
    image.uColor.awImageBuffer[index] =
        static_cast<uint16_t>((4 + y / 40) << 11 | (20 + 3 * shade) << 5 | (9 + x / 40));
    image.uMono.abyImageBuffer[index] = static_cast<uint8_t>(70 + 12 * shade + x / 8);
  }
}

// A part of 30 x 20 pixels around the point, with its edges and the tool's outline.
void AddPattern(Tool tool, int x, int y) {
  PaintPart(x - 15, y - 10, 30, 20);
  for (int dy = -10; dy <= 10; ++dy) {
    // The top and bottom rows step by 1 and take all 31 points, while the rows between step by 30
    // and take just their two ends. That makes 2 * 31 + 19 * 2 = 100 points.
    for (int dx = -15; dx <= 15; dx += std::abs(dy) == 10 ? 1 : 30) {
      AddEdge(x + dx - 1, y + dy - 1);
      AddModelPoint(tool, dx, dy);
    }
  }
}

void ShowTools(uint8_t active, uint8_t camera_kind = CameraKind::Color) {
  // This writes every pixel of the image, so it has to come before anything is painted on it.
  ShowTexturedMaster(camera_kind);
  const uint8_t area_type = camera_kind == CameraKind::Color ? VsaType::ColorArea : VsaType::MonoArea;
  AddTool(kAdjust, VsaType::PositionAdjust, Box(20, 20, 60, 40));
  SetSearchArea(AddTool(kShape, VsaType::Shape, Box(130, 40, 70, 50, 200)), Box(100, 16, 130, 100));
  AddTool(kArea, area_type, Box(40, 130, 120, 80, -150));
  AddTool(kCount, VsaType::Count, Box(200, 150, 44, 34));
  AddTool(kRound, area_type, Circle(244, 30, 60));
  // These patterns sit at the centres of their tools' boxes: 20 + 60 / 2 and 20 + 40 / 2 give 50,
  // 40 for kAdjust. A box that moves has to take its pattern along.
  AddPattern(kAdjust, 50, 40);
  AddPattern(kShape, 165, 65);
  AddPattern(kCount, 222, 167);
  PaintPart(60, 150, 90, 30);
  PaintPart(260, 50, 50, 16);
  GUIData_SystemInfo.active_vsa = active;
}

void Edit(Tool tool) {
  ShowTools(tool);
  view.region_handles = view.detect_handles = view.search_handles = true;
}

void ShowErasing() {
  ShowTools(kShape);
  std::fill_n(tools[kShape].sRegisterSetting.sShape.sTemplateMask.abyBuff, 280, 0);
  EraserRing.eraser_size = kDefaultEraserSize;
  GUIData_EraserHoverBox = {true, 3600, 1200};
}

void ShowMasks(bool display, bool editing) {
  ShowTools(kArea);
  AddMask(tools[kArea], Circle(50, 150, 40));
  AddMask(tools[kArea], Box(110, 140, 30, 40, 300));
  view.mask_display = display;
  view.mask_editing = editing;
}

tsVSA_RUNNING_INFO& ShowResult(Tool tool, uint8_t judgement, VsaDisplayPattern pattern,
                               uint8_t camera_kind = CameraKind::Color) {
  ShowTools(tool, camera_kind);
  SetDisplayPattern(pattern);
  // The caller gets the same record back and can add the tool's own measurements to it, as
  // ShowCount does.
  tsVSA_RUNNING_INFO& info = ShowLiveResult();
  info.asSensorResult[tool].byResult = judgement;
  return info;
}

void ShowMovedPart() {
  ShowTools(kArea);
  AddMask(tools[kArea], Circle(50, 150, 40));
  ShowLiveResult().asSensorResult[kAdjust].sShape.sResult.sPositionDescription = {{745, 305}, 100};
}

void ShowCount() {
  // The leading 3 has to match the number of finds listed after it. The first find, 2215 and 1665,
  // is ten times the centre of the kCount pattern, 222 and 167, less 5.
  ShowResult(kCount, Judgement::Ok, VsaDisplayPattern::FlatOverlay).asSensorResult[kCount].sCount = {
      3, {{{{2215, 1665}, 0}, 90}, {{{2505, 1855}, 450}, 90}, {{{3095, 1205}, 900}, 90}}};
}

void ShowKeystone() {
  ShowTools(kAdjust);
  SetDisplayPattern(VsaDisplayPattern::OutlineOnly);
  common.sPicture.sScreenArea.sArea = Area(6, 6, 140, 220);
  CommData_SystemSetting.sSetup.sTrapezoidAdjust = {SkewDirection::Horizontal, 0, 400, 0};
  CommData_SystemInfo.sProof.sTrapezoidProof = {600, 300};
  view.master_image = true;
}

void ShowPictureSize() {
  // None of the tools is the active one here, though all five are in the bank.
  ShowTools(kNoVsa);
  common.sPicture.sScreenArea.sArea = Area(10, 8, 302, 224);
  common.sLightAdjust = {1, 0, Area(170, 190, 60, 30)};
  view.light_adjust_frame = LightAdjustFrame::Display;
  view.picture_size_editing = true;
}

void ShowZoomed(ZoomCode zoom, int32_t position) {
  Edit(kShape);
  // Edit has already been through SetView with Times2, so the scene's own zoom and position have
  // to be set after it.
  GUIData_SystemInfo.zoom = zoom;
  GUIData_SystemInfo.position_x = position;
}

}  // namespace

std::vector<Scene> Gallery() {
  using enum VsaDisplayPattern;
  return {
      {"shape setting", [] { Edit(kShape); }},
      {"erasing", ShowErasing},
      {"area setting", [] { Edit(kArea); }},
      {"round area", [] { Edit(kRound); }},
      {"masked area", [] { ShowMasks(false, false); }},
      {"editing a mask", [] { ShowMasks(true, true); }},
      {"shape OK", [] { ShowResult(kShape, Judgement::Ok, ImageOverlay); }},
      {"shape NG", [] { ShowResult(kShape, Judgement::Ng, FlatOverlay); }},
      {"position OK", [] { ShowResult(kAdjust, Judgement::Ok, FlatOverlay); }},
      {"position NG", [] { ShowResult(kAdjust, Judgement::Ng, OutlineOnly); }},
      {"colour area OK", [] { ShowResult(kArea, Judgement::Ok, ImageOverlay); }},
      {"colour area NG", [] { ShowResult(kArea, Judgement::Ng, FlatOverlay); }},
      {"mono area OK", [] { ShowResult(kArea, Judgement::Ok, ImageOverlay, CameraKind::Mono); }},
      {"mono area NG", [] { ShowResult(kArea, Judgement::Ng, FlatOverlay, CameraKind::Mono); }},
      {"moved part", ShowMovedPart},
      {"count", ShowCount},
      {"keystone", ShowKeystone},
      {"picture size", ShowPictureSize},
      {"x1", [] { ShowZoomed(ZoomCode::Times1, 0); }},
      {"x1.5", [] { ShowZoomed(ZoomCode::Times1_5, -170); }},
      {"x3", [] { ShowZoomed(ZoomCode::Times3, -2000); }},
  };
}

void ShowLiveImage() {
  ShowTexturedMaster(CameraKind::Color);
  ShowLiveResult();
}

void ShowBusyBank() {
  ShowTools(kArea);
  SetDisplayPattern(VsaDisplayPattern::ImageOverlay);
  // Puts a larger area into the slot that ShowTools has just filled, and masks the tool that
  // AddTool returns.
  AddMask(AddTool(kArea, VsaType::ColorArea, Box(36, 36, 248, 168)), Circle(140, 100, 40));
  // Starting at kCount replaces the tools of kCount and kRound as well, while kAdjust and kShape
  // stay. Index 3 becomes a Shape with a circle at 0, 30; index 4 becomes a ColorArea with a box
  // at 20, 40 and the angle 280.
  for (int index = kCount; index < VSA_MAX_NUM; ++index) {
    const int left = 20 * (index - kCount);
    const auto angle = static_cast<int16_t>(70 * index);
    AddTool(index, index % 2 ? VsaType::Shape : VsaType::ColorArea,
            index % 3 ? Box(left, 10 * index, 60, 50, angle) : Circle(left, 10 * index, 60));
  }
  ShowLiveResult();
}

}  // namespace draw_scenes
