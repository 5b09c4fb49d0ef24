#include "SharedSource/ControlLayer/LiveSettings.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Link/CmdHandler.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"

namespace {

using Bytes = std::span<const uint8_t>;
using Command = teCOMMAND_CODE;

tsSENSOROPERATIONSETTINGDETAIL& OperationOf(int vsa) { return CurrentVsa(vsa).sOperationSetting; }
tsTRIGGER_SETTING& Trigger() { return CurrentCommon().sTriggerSetting; }
tsTRAPEZOID_ADJUST& Keystone() { return CommData_SystemSetting.sSetup.sTrapezoidAdjust; }

CommandParameters Tool(int vsa) { return CommandParameters().SetByte(0, static_cast<uint8_t>(vsa)); }
CommandParameters Words(uint16_t first, uint16_t second = 0) {
  return CommandParameters().SetWord(0, first).SetWord(1, second);
}

// A threshold has its tool in byte 0, and the changes of each tool go their own way.
enum class Per : bool { Setting, Tool };

// What a live command changes in the model, laid out as its request carries it.
struct LiveSetting {
  Command command;
  Per per;
  CommandParameters (*read)(int vsa);
  void (*write)(const CommandParameters& value);
  Bytes (*record)(int vsa);  // The part of the model that holds it, which a whole send may carry.
};

const LiveSetting kLiveSettings[] = {
    {Command::SetShapeSensorScore, Per::Tool,
     [](int vsa) { return Tool(vsa).SetWord(1, OperationOf(vsa).sShape.wScore); },
     [](const CommandParameters& value) { OperationOf(value.Byte(0)).sShape.wScore = value.Word(1); },
     [](int vsa) -> Bytes { return BytesOf(OperationOf(vsa).sShape.wScore); }},
    {Command::SetSensorScore, Per::Tool,
     [](int vsa) {
       const tsCOUNTSENSOROPERATIONSETTING& count = OperationOf(vsa).sCount;
       return Tool(vsa).SetByte(1, count.byLowerWorkCnt).SetByte(2, count.byUpperWorkCnt);
     },
     [](const CommandParameters& value) {
       tsCOUNTSENSOROPERATIONSETTING& count = OperationOf(value.Byte(0)).sCount;
       count.byLowerWorkCnt = value.Byte(1);
       count.byUpperWorkCnt = value.Byte(2);
     },
     [](int vsa) -> Bytes { return BytesOf(OperationOf(vsa).sCount); }},
    {Command::SetAreaSensorScore, Per::Tool,
     [](int vsa) {
       const tsAREACOLORSENSOROPERATIONSETTING& area = OperationOf(vsa).sArea;
       return Tool(vsa)
           .SetByte(1, area.byHiThresholdSettingType)
           .SetDword(1, area.dwLowThreshold)
           .SetDword(2, area.dwHiThreshold);
     },
     [](const CommandParameters& value) {
       tsAREACOLORSENSOROPERATIONSETTING& area = OperationOf(value.Byte(0)).sArea;
       area.byHiThresholdSettingType = value.Byte(1);
       area.dwLowThreshold = value.Dword(1);
       area.dwHiThreshold = value.Dword(2);
     },
     [](int vsa) -> Bytes { return BytesOf(OperationOf(vsa).sArea); }},
    {Command::SetTriggerCycleTime, Per::Setting, [](int) { return Words(Trigger().wInternalCycleTime); },
     [](const CommandParameters& value) { Trigger().wInternalCycleTime = value.Word(0); },
     [](int) -> Bytes { return BytesOf(Trigger().wInternalCycleTime); }},
    {Command::SetTriggerDelay, Per::Setting, [](int) { return Words(Trigger().wDelay); },
     [](const CommandParameters& value) { Trigger().wDelay = value.Word(0); },
     [](int) -> Bytes { return BytesOf(Trigger().wDelay); }},
    {Command::SetBrightLevel, Per::Setting, [](int) { return Words(CurrentPicture().wBrightness); },
     [](const CommandParameters& value) { CurrentPicture().wBrightness = value.Word(0); },
     [](int) -> Bytes { return BytesOf(CurrentPicture().wBrightness); }},
    {Command::SetTrapezoidAngle, Per::Setting,
     [](int) {
       return Words(static_cast<uint16_t>(Keystone().nHorizontalAngle),
                    static_cast<uint16_t>(Keystone().nVerticalAngle));
     },
     [](const CommandParameters& value) {
       Keystone().nHorizontalAngle = static_cast<int16_t>(value.Word(0));
       Keystone().nVerticalAngle = static_cast<int16_t>(value.Word(1));
     },
     [](int) -> Bytes { return BytesOf(Keystone()); }},
};

const LiveSetting* FindSetting(Command command) {
  const auto setting = std::ranges::find(kLiveSettings, command, &LiveSetting::command);
  return setting == std::end(kLiveSettings) ? nullptr : setting;
}

// A change whose verdict is still to come.
struct PendingChange {
  Command command;
  int vsa;
  uint8_t bank;              // The one that ran when it was queued.
  CommandParameters held;    // What the sensor holds, as far as its verdicts tell.
  CommandParameters wanted;  // The newest value, which the model shows.
  uint32_t request;          // The link's number of the request that carries it.
  // Verdicts on requests numbered before this tell nothing: they were made in another bank, or the sensor has taken a
  // whole send of the field since.
  uint32_t counted_from;
};

std::vector<PendingChange> pending_changes;

auto FindPending(Command command, int vsa) {
  return std::ranges::find_if(
      pending_changes, [&](const PendingChange& change) { return change.command == command && change.vsa == vsa; });
}

// Request numbers go round, but no two that are compared lie half the range apart.
bool NotBefore(uint32_t number, uint32_t mark) { return static_cast<int32_t>(number - mark) >= 0; }

// Compares addresses of any two objects, which the built-in operators may not.
bool Encloses(Bytes outer, Bytes inner) {
  constexpr std::less_equal<> kNotAfter;
  return kNotAfter(outer.data(), inner.data()) && kNotAfter(inner.data() + inner.size(), outer.data() + outer.size());
}

}  // namespace

LiveChange::LiveChange(teCOMMAND_CODE command, int vsa) : command_(command), vsa_(vsa) {
  const LiveSetting* setting = FindSetting(command);
  if (!RecordError(!setting)) before_ = setting->read(vsa);
}

teERROR_CODE LiveChange::Queued(teERROR_CODE code) const {
  const LiveSetting* setting = FindSetting(command_);
  if (Failed(code) || !setting) return code;
  const uint32_t request = TcpCommTask_LastRequestNumber();
  const PendingChange queued = {command_, vsa_, RunningBankNumber(), before_, setting->read(vsa_), request, request};
  const auto change = FindPending(command_, vsa_);
  if (change == pending_changes.end()) {
    pending_changes.push_back(queued);
  } else if (change->bank != queued.bank) {
    // What the sensor held in another bank says nothing about this one.
    *change = queued;
  } else {
    change->wanted = queued.wanted;
    change->request = queued.request;
  }
  return code;
}

void LiveSettings_OnCompletion(const tsASYNC_COMPLETION& completion) {
  const LiveSetting* setting = FindSetting(completion.command);
  if (!setting) return;
  const auto change = FindPending(completion.command, setting->per == Per::Tool ? completion.sent.Byte(0) : 0);
  if (change == pending_changes.end()) return;

  // Of a burst of values only the newest is sure to be sent; the verdict on an older one only tells what the sensor
  // holds meanwhile. An older one may carry the same value, so only the number tells which request this is.
  const bool newest = completion.request == change->request;
  if (!NotBefore(completion.request, change->counted_from)) {
    // The sensor's verdict was overtaken by what it was told after it.
  } else if (Succeeded(completion.status)) {
    change->held = completion.sent;
  } else if (newest && change->bank == RunningBankNumber() && SameBytes(setting->read(change->vsa), change->wanted)) {
    // Unless another bank runs now, or something else has set the value since.
    setting->write(change->held);
  }
  if (newest) pending_changes.erase(change);
}

void LiveSettings_OnTaken(const tsCOMMAND_REQUEST& request, uint32_t number) {
  const Bytes sent = CmdHandler_GetBytesSent(request);
  // What the model's bank sends lands in the running bank, unless a whole send stores it in another, which leaves the
  // running one as it was.
  const uint8_t bank = request.command == Command::SetBankSetting ? request.parameters.Byte(0) : RunningBankNumber();
  for (PendingChange& change : pending_changes) {
    const LiveSetting& setting = *FindSetting(change.command);
    if (!Encloses(sent, setting.record(change.vsa))) continue;
    // A change made in another bank awaits verdicts on what that bank holds, which this send did not touch.
    if (change.bank != bank && Encloses(BytesOf(CommData_CurrentBank), setting.record(change.vsa))) continue;
    // The link sends no request ahead of a live change that waited before it, so every verdict still to come is on
    // a value that this one has overwritten.
    change.held = setting.read(change.vsa);
    change.counted_from = number;
  }
}

void LiveSettings_Forget() { pending_changes.clear(); }
