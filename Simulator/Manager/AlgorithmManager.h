// The simulated sensor's inspection. It teaches the vision library the current bank, runs it on images, and keeps what
// a sensor would report afterwards. The library has one set of registrations, so only one of these may exist at a time.

#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/Records/Bank.h"
#include "Common/Records/Results.h"

// Banks must obey the field rules, and tool indices be in range. An unexpected answer of the vision library is recorded
// as an error; a tool that it leaves without a result counts as NG.
class AlgorithmManager {
 public:
  // Resets the vision library.
  explicit AlgorithmManager(uint8_t camera_kind);
  AlgorithmManager(const AlgorithmManager&) = delete;
  AlgorithmManager& operator=(const AlgorithmManager&) = delete;

  // Registers the master image, the light adjustment and all tools; a bank without a master leaves nothing registered.
  void UpdateFromBank(const tsBANK_SETTING_ALL& bank);

  // Registers the light adjustment and one tool, on the master image that the library already has.
  void UpdateFromBank(const tsBANK_SETTING_ALL& bank, size_t vsa);
  void RefreshLightAdjust(const tsBANK_SETTING_ALL& bank);

  // Inspects the part of the image that lies in the bank's screen area. Without a tool the result is all zero.
  void Inspect(uint8_t bank_index, const tsBANK_SETTING_ALL& bank, const tuIMAGE_SET& image);

  // Only a registered pattern tool has an outline; the others' are zero.
  const tsOUTLINE_INFO& GetOutlineInfo() const { return outlines_; }
  const tsOUTLINE_INFO_BINARY& GetOutlineInfoBinary() const { return edges_; }
  const tsREG_STATUS& GetRegistStatus() const { return status_; }
  const tsVSA_RUNNING_INFO& GetRegressionResult() const { return result_; }

 private:
  struct Planes {
    tsIMAGEIMPORTEXPORT color;
    tsIMAGEIMPORTEXPORT mono;
  };

  Planes MakeDescriptors(const tsRECT_AREA& area, const tuCOLOR_IMAGE& color, const tuMONO_IMAGE& mono) const;
  Planes MakeMasterDescriptors(const tsBANK_SETTING_ALL& bank) const;

  void ResetAlgorithm();
  void RegisterAll(const tsBANK_SETTING_ALL& bank);
  void SetMasterImages(const Planes& master);
  void RegisterTool(size_t vsa, const tsSENSORREGISTERSETTING& setting);
  void UnregisterTool(size_t vsa, uint16_t status);

  Planes CopyImageCropped(const tuIMAGE_SET& image, const tsRECT_AREA& screen_area);
  void RunInspection(const tsBANK_SETTING_ALL& bank, const Planes& image);

  const uint8_t camera_kind_;
  tsVSA_RUNNING_INFO result_{};
  tsOUTLINE_INFO_BINARY edges_{};
  tsOUTLINE_INFO outlines_{};
  tsREG_STATUS status_{};
  tsMASTER_IMAGE_SET work_image_{};
};
