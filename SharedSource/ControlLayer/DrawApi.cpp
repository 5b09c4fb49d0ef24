#include "SharedSource/ControlLayer/DrawApi.h"

#include "SharedSource/ControlLayer/ActiveVsaApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/ScreenUnits.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Draw/DrawCoreTrapezoid.h"
#include "SharedSource/DataIO/Model/GUIData.h"

namespace {

class ControllerAsHost final : public VsaDrawHost {
 public:
  Result SelectVsa(VsaContext context, uint8_t vsa) override {
    switch (context) {
      case VsaContext::CachedBank: return qtxSetTempBankActiveVsaNumber(vsa);
      case VsaContext::Tuning: return qtxSetRegressionImageActiveVsaNumber(vsa);
      case VsaContext::SimulatorLog: return qtxSetActiveSimulatorLogVsaNumber(vsa);
      case VsaContext::History: return qtxSetPictureLogActiveVsaNumber(GUIData_ViewState.history_index, vsa);
      default: return qtxSetActiveVsaNumber(vsa);
    }
  }
};

constinit ControllerAsHost host;

// Its destructor gives the font back when the library is unloaded.
constinit VsaDrawCtrl draw_control(host);

}  // namespace

VsaDrawCtrl& CorvaneImpl::DrawControl() { return draw_control; }

Result qtxOnDraw(void* canvas) {
  if (RecordError(!canvas)) return Result::InvalidArgument;
  const MonitorCycle& monitor = Controller().monitor();
  const bool stands_still = monitor.image_held || monitor.bank_settings_stale || !Controller().state().IsActive();
  return draw_control.Draw(canvas, stands_still);
}

Result qtxOnDrawOverview(void* canvas) {
  if (RecordError(!canvas)) return Result::InvalidArgument;
  if (const auto refusal = RequireInitialized()) return *refusal;
  return draw_control.DrawOverview(canvas);
}

Result qtxSetDistinctionAreaText(const char16_t* text, const char16_t* face, int32_t height, int32_t weight) {
  if (RecordError(!text || !face)) return Result::InvalidArgument;
  if (const auto refusal = RequireInitialized()) return *refusal;
  return draw_control.SetFont(text, face, height, weight);
}

Result qtxSetDrawMode(uint32_t mode) { return draw_control.SetDrawMode(static_cast<DrawMode>(mode)); }

Result qtxSetVsaDisplayPattern(uint32_t vsa_type, uint32_t pattern) {
  if (RecordError(!IsValidVsaType(vsa_type) || pattern > static_cast<uint32_t>(VsaDisplayPattern::Hidden))) {
    return Result::InvalidArgument;
  }
  GUIData_SystemInfo.vsa_display_pattern[vsa_type] = static_cast<VsaDisplayPattern>(pattern);
  return Result::Ok;
}

Result qtxSetDisplayAreaSize(uint32_t width, uint32_t height) {
  return draw_control.SetDisplayAreaSize(ScreenPixelsToTenths(width), ScreenPixelsToTenths(height));
}

Result qtxSetDisplayPosition(int32_t x, int32_t y) {
  return draw_control.SetDisplayPosition(ScreenPixelsToTenths(x), ScreenPixelsToTenths(y));
}

Result qtxSetZoomRate(uint32_t zoom, uint32_t reset_center) {
  if (RecordError(!IsValidZoomCode(zoom))) return Result::InvalidArgument;
  tsGUI_SYSTEM_INFO& settings = GUIData_SystemInfo;
  const tsGUI_SYSTEM_INFO before = settings;
  if (reset_center) {
    settings.zoom_center_x = kDefaultZoomCenterX;
    settings.zoom_center_y = kDefaultZoomCenterY;
  }
  tsPOINT origin = {settings.position_x, settings.position_y};
  if (Failed(draw_control.SetZoomRate(static_cast<ZoomCode>(zoom), origin))) {
    settings = before;
    return Result::Refused;
  }
  settings.zoom = static_cast<ZoomCode>(zoom);
  settings.position_x = origin.lX;
  settings.position_y = origin.lY;
  return Result::Ok;
}

Result qtxGetVsaPositionTrapezoidBlackArea(uint32_t* in_black_area) {
  if (RecordError(!in_black_area)) return Result::InvalidArgument;
  *in_black_area = DrawCoreTrapezoid_IsVsaInBlackArea();
  return Result::Ok;
}
