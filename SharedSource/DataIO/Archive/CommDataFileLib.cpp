#include "SharedSource/DataIO/Archive/CommDataFileLib.h"

#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/VersionInfo.h"

tsFILE_INFO CommDataFileLib_MakeFileHead(const tsVISIONSENSOR_VERSION& sensor) {
  return {
      .source = CommLibIF_GetCurrent().IsSimulator() ? FileSource::Simulator : FileSource::Sensor,
      .comm_version = sensor.sCommVersion,
      .setting_version = sensor.sSettingVersion,
      .image_version = sensor.sImageVersion,
      .application_revision = ApplicationRevision,
      .sensor_version_needed = kBaseFileVersion,
  };
}

teERROR_CODE CommDataFileLib_CheckModel(const tsVISIONSENSOR_VERSION& file, const tsVISIONSENSOR_VERSION& sensor) {
  const tsCAMERA_SPEC& theirs = file.sProof.sCameraSpec;
  const tsCAMERA_SPEC& ours = sensor.sProof.sCameraSpec;
  const bool same =
      theirs.byCmosSensorKind == ours.byCmosSensorKind && theirs.byFocusDistanceKind == ours.byFocusDistanceKind;
  return same ? teERROR_CODE::None : teERROR_CODE::FileOfOtherModel;
}

teERROR_CODE CommDataFileLib_CheckFirmwareVersion(const tsFILE_INFO& info, const tsVISIONSENSOR_VERSION& sensor) {
  constexpr tsSETTING_VERSION kNewestKnown = {DEF_SETTING_MAJOR_VER, DEF_SETTING_MINOR_VER};
  const tsSETTING_VERSION& needed = info.sensor_version_needed;
  const tsSETTING_VERSION& offered = sensor.sSettingVersion;
  if (needed.wSpecialOrderVersion > offered.wSpecialOrderVersion) {
    return offered.wSpecialOrderVersion == 0 ? teERROR_CODE::FileNeedsSpecialOrder
                                             : teERROR_CODE::FileNeedsNewerSpecialOrder;
  }
  if (VersionReaches(offered, needed)) return teERROR_CODE::None;
  return VersionReaches(kNewestKnown, needed) ? teERROR_CODE::FileNeedsNewerFirmware
                                              : teERROR_CODE::FileNeedsMuchNewerFirmware;
}

teERROR_CODE CommDataFileLib_CheckSettingVersion(const tsVISIONSENSOR_VERSION& sensor, const tsFILE_INFO& info) {
  return VersionReaches(sensor.sImageVersion, info.image_version) ? teERROR_CODE::None
                                                                  : teERROR_CODE::FileSettingVersionTooNew;
}
