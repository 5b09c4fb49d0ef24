// The simulated sensor behind the communication interface. It answers at once, on the caller's thread, and its replies
// land where a real sensor's would. It has no camera: operations that need one keep the base class's empty bodies.
//
// A setting that it refuses, or stores and then has to correct, gives SimulatorRefusedSetting.

#pragma once

#include <memory>

#include "SharedSource/CommLibImpl/CommLib_Base.h"
#include "SharedSource/CommLibImpl/CommLib_Camera.h"
#include "SharedSource/CommLibImpl/CommandChannel.h"
#include "Simulator/Doc/SimData.h"
#include "Simulator/Manager/AlgorithmManager.h"
#include "Simulator/Manager/ConfigManager.h"

// A new simulator of this model; the link counts as connected while it exists, so there can be one at a time. Null,
// with FilePartMissing for a model that cannot be simulated and SimulatorNotCreated without the memory.
std::unique_ptr<CommLib_Base> CommLib_CreateSimulator(const tsVISIONSENSOR_VERSION& model, teERROR_CODE& result);

// One block of 91 MB.
class CommLib_Simulator final : public CommLib_Base, private CommandChannel {
 public:
  explicit CommLib_Simulator(const tsVISIONSENSOR_VERSION& model);
  ~CommLib_Simulator() override;

  // These are checked and packed exactly as for a real sensor, and end in a command of the simulated one.
  teERROR_CODE GetOutlineInfo(bool all, int vsa) override { return sensor_.GetOutlineInfo(all, vsa); }
  teERROR_CODE GetOutlineInfoBinary() override { return sensor_.GetOutlineInfoBinary(); }
  teERROR_CODE VsaStateTransition(uint8_t mode, uint16_t flags, uint8_t sub_state) override {
    return sensor_.VsaStateTransition(mode, flags, sub_state);
  }
  teERROR_CODE GetVisionSensorData(Timing timing, bool flag, uint8_t kinds, uint8_t& present) override {
    return sensor_.GetVisionSensorData(timing, flag, kinds, present);
  }
  teERROR_CODE GetSettingChangeInfo(tsSETTING_CHANGE_INFO& info) override { return sensor_.GetSettingChangeInfo(info); }
  teERROR_CODE GetVisionsensorSystemSetting() override { return sensor_.GetVisionsensorSystemSetting(); }
  teERROR_CODE GetBankSetting(int bank, tsBANK_SETTING_ALL* buffer) override {
    return sensor_.GetBankSetting(bank, buffer);
  }
  teERROR_CODE StartConfirmBankSetting(uint32_t bank_mask, ConfirmMode mode, uint32_t keep_mask, bool flag) override {
    return sensor_.StartConfirmBankSetting(bank_mask, mode, keep_mask, flag);
  }
  teERROR_CODE SetVisionsensorSystemSetting() override { return sensor_.SetVisionsensorSystemSetting(); }
  teERROR_CODE SetBankSetting(int bank) override { return sensor_.SetBankSetting(bank); }
  teERROR_CODE SetVsaSetting(int vsa, uint8_t part) override { return sensor_.SetVsaSetting(vsa, part); }
  teERROR_CODE DeleteVsaSetting(int vsa) override { return sensor_.DeleteVsaSetting(vsa); }
  teERROR_CODE SetShapeSensorScore(Timing timing, int vsa, uint16_t score) override {
    return sensor_.SetShapeSensorScore(timing, vsa, score);
  }
  // The simulated sensor has no such command, so valid arguments give InvalidReply.
  teERROR_CODE SetSensorScore(Timing timing, int vsa, uint8_t lower_count, uint8_t upper_count) override {
    return sensor_.SetSensorScore(timing, vsa, lower_count, upper_count);
  }
  teERROR_CODE SetAreaSensorScore(Timing timing, int vsa, uint8_t threshold_type, uint32_t low,
                                  uint32_t high) override {
    return sensor_.SetAreaSensorScore(timing, vsa, threshold_type, low, high);
  }
  teERROR_CODE MoveFocusPosition(uint8_t wait, uint16_t position) override {
    return sensor_.MoveFocusPosition(wait, position);
  }
  // Only the live form, as for a sensor; it changes the running bank's level.
  teERROR_CODE SetBrightLevel(Timing timing, uint16_t brightness) override {
    return sensor_.SetBrightLevel(timing, brightness);
  }
  teERROR_CODE SetPictureSetting() override { return sensor_.SetPictureSetting(); }
  teERROR_CODE SetLightAdjustSetting() override { return sensor_.SetLightAdjustSetting(); }
  teERROR_CODE GetRegistStatus() override { return sensor_.GetRegistStatus(); }
  teERROR_CODE ReqRegression(Timing timing, int image, const tsREGRESSION_IMAGE* buffer) override {
    return sensor_.ReqRegression(timing, image, buffer);
  }
  teERROR_CODE GetRegressionResult(int image, tsREGRESSION_RESULT* buffer) override {
    return sensor_.GetRegressionResult(image, buffer);
  }
  teERROR_CODE GetBankEnableFlag(uint32_t& bank_mask) override { return sensor_.GetBankEnableFlag(bank_mask); }
  teERROR_CODE GetBankList(bool all, int bank) override { return sensor_.GetBankList(all, bank); }
  teERROR_CODE SwitchBank(int bank) override { return sensor_.SwitchBank(bank); }
  teERROR_CODE CopyBankSetting(int from, int to) override { return sensor_.CopyBankSetting(from, to); }
  teERROR_CODE DeleteBankSetting(int bank) override { return sensor_.DeleteBankSetting(bank); }
  teERROR_CODE ChangeBankName(int bank) override { return sensor_.ChangeBankName(bank); }

  // It is always being set up, has no errors and no logs of its own, and has finished whatever it was asked to do.
  teERROR_CODE GetSensorMode(uint8_t selector, uint8_t& mode) override;
  teERROR_CODE ClearCameraError(const SensorErrorBits& errors, SensorErrorBits& cleared) override;
  teERROR_CODE GetSystemLogNew() override;
  teERROR_CODE GetPacketLog(uint16_t& entries) override;
  teERROR_CODE GetConfirmBankSettingProgress(uint8_t& progress, ConfirmMode mode) override;
  teERROR_CODE GetRegressionProgress(uint8_t& progress) override;

  // It keeps no second copy of the system setting, so both refuse to revert.
  teERROR_CODE StartConfirmSystemSetting(ConfirmMode mode) override;
  teERROR_CODE GetConfirmSystemSettingProgress(uint8_t& progress, ConfirmMode mode) override;

  // Its picture log holds what LoadPictureLogImage has put there. Nothing is ever queued, so cancelling leaves the
  // count as it is.
  teERROR_CODE GetPictureLogCount(uint16_t& count) override;
  teERROR_CODE GetPictureLogImage(Timing timing, uint16_t log_number, int entry) override;
  teERROR_CODE CancelPictureLogImage(uint16_t& count) override;
  teERROR_CODE ClearPictureLog() override;
  teERROR_CODE LoadPictureLogImage(uint32_t log_slot, int entry, uint32_t total) override;

  teERROR_CODE GetNetworkSetting(uint8_t selector) override;
  teERROR_CODE SetNetworkSetting() override;

  teERROR_CODE ApplySimulatorConfig(const BankChangeCounters& counters) override;
  teERROR_CODE RunRegression(int image, const tsREGRESSION_IMAGE* image_buffer,
                             tsREGRESSION_RESULT* result_buffer) override;
  bool IsSimulator() const override { return true; }

 private:
  tsSYNC_RESULT Exchange(const tsCOMMAND_REQUEST& request) override;
  teERROR_CODE PostReplacing(const tsCOMMAND_REQUEST& request) override;

  ConfigManager config_;
  AlgorithmManager algorithms_;
  SimData data_;
  CommLib_Camera sensor_{*this};
};
