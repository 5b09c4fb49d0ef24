// What the test sensor holds, and how it answers each command when no script says otherwise. It keeps what it is sent
// and checks only indices; it inspects nothing, so a test sets the results that it wants to see.

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Common/Records/Records.h"
#include "Common/Records/Values.h"
#include "SharedSource/DataIO/Link/CommandCodes.h"
#include "tests/support/Sensor/SensorMessages.h"

// Too big for the stack. At first the sensor is in setting mode and runs bank 0, which has a master image and no tools.
class SensorState {
 public:
  // The status of a request whose index is out of range, or that asks for a missing picture.
  static constexpr uint16_t kInvalidParameter = 385;
  static constexpr uint16_t kNoSuchImage = 389;

  explicit SensorState(uint8_t camera_kind);

  SensorReply Answer(const SensorRequest& request);

  // The working copy; all zero until it is first touched. What a test changes here counts as stored as well, unless the
  // PC has left changes in that bank unstored.
  tsBANK_SETTING_ALL& Bank(int bank) { return banks_[bank]; }
  tsBANK_SETTING_ALL& RunningBank() { return Bank(changes().byActiveBankNo); }

  // What a power cut would leave.
  const tsBANK_SETTING_ALL& StoredBank(int bank);
  const tsVISIONSENSOR_SYSTEM_SETTING& StoredSystem() const { return stored_system_ ? *stored_system_ : system; }

  // Gives a bank sound camera settings and a master image, as if the user had set it up.
  tsBANK_SETTING_ALL& ConfigureBank(int bank);

  // Puts a tool of this VsaType into the running bank, with its other settings zero.
  tsBANK_SETTING_VSA& AddTool(int vsa, uint8_t type);

  // The running bank's number and the change counters. Switching, storing, copying, renaming and deleting move them.
  tsSETTING_CHANGE_INFO& changes() { return status.sSettingChangeInfo; }

  bool IsColor() const { return model.sProof.sCameraSpec.byCmosSensorKind == CameraKind::Color; }

  tsVISIONSENSOR_VERSION model = {};
  uint8_t mode = SensorMode::Setting;
  uint8_t sub_state = SensorSubState::Normal;
  uint16_t mode_flags = 0;
  tsVISIONSENSOR_SYSTEM_SETTING system = {};
  tsNETWORK_SETTING network = {};
  std::optional<tsNETWORK_SETTING> network_in_use;  // When it is not the stored one.
  std::array<uint32_t, BANK_MAX_NUM> bank_counters = {};

  // A monitoring reply has the state, and those of the kinds asked for that are in `offered_kinds`. Each reply with a
  // result counts as a new trigger.
  uint32_t offered_kinds = MonitorMask::All;
  tsVISIONSENSOR_STATE status = {};
  tuIMAGE_SET image = {};
  tsVSA_RUNNING_INFO result = {};
  tsSUMMARY summary = {};
  tsHISTOGRAM histogram = {};

  tsREG_STATUS reg_status = {};
  tsOUTLINE_INFO outlines = {};
  tsOUTLINE_INFO_BINARY edges = {};
  std::vector<tuLOGGED_IMAGE> picture_log;
  tsREGRESSION_RESULT regression_result = {};
  tsSHAPE_AUTOTUNING_TABLE tuning_table = {};
  tsVISIONSENSOR_SYSTEM_LOG_NEW event_log = {};
  tsVISIONSENSOR_PACKET_LOG packet_log = {};
  uint16_t packet_count = 0;

  // A long operation gets this much further with every poll, up to 100. The adjustments end with the values below.
  int progress_step = 50;
  uint16_t best_brightness = 60;
  uint16_t best_focus = 200;
  tsWHITEBALANCE best_white_balance = {.byEnable = 1, .adwGainRatio = {1100, 1000, 900}};

  uint16_t ftp_images_left = 0;   // One fewer after every poll.
  std::vector<uint8_t> firmware;  // All update blocks so far.

 private:
  // Each does nothing for a command of another family.
  void AnswerSystem(const SensorRequest& request, SensorReply& reply);
  void AnswerBanks(const SensorRequest& request, SensorReply& reply);
  void AnswerTools(const SensorRequest& request, SensorReply& reply);
  void AnswerCamera(const SensorRequest& request, SensorReply& reply);
  void AnswerResults(const SensorRequest& request, SensorReply& reply);
  void AnswerProgress(const SensorRequest& request, SensorReply& reply);

  void AnswerMonitoring(uint32_t wanted, SensorReply& reply);
  void AnswerBankList(int first, int count, SensorReply& reply);
  void ConfirmBanks(uint32_t mask, bool store);

  // For a change by the PC, which lasts only if it is stored.
  tsBANK_SETTING_ALL& EditBank(int bank);
  tsBANK_SETTING_ALL& EditRunningBank() { return EditBank(changes().byActiveBankNo); }
  tsVISIONSENSOR_SYSTEM_SETTING& EditSystem();

  void StoreBank(int bank);

  std::map<int, tsBANK_SETTING_ALL> banks_;
  std::map<int, tsBANK_SETTING_ALL> stored_banks_;  // Only those that the working copy has moved away from.
  std::optional<tsVISIONSENSOR_SYSTEM_SETTING> stored_system_;
  std::map<teCOMMAND_CODE, int> progress_;
};
