#include "SharedSource/DataIO/Link/TcpCommTask.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <utility>

#include "Common/Notice.h"
#include "Platform/Replaceable.h"
#include "SharedSource/DataIO/Link/CmdHandler.h"
#include "SharedSource/DataIO/Link/ConnectLibUtility.h"
#include "SharedSource/DataIO/Link/TcpConnection.h"
#include "SharedSource/DataIO/Model/MonitorData.h"

namespace {

enum class teREQUEST_MODE { Sync, Async, Replacing };

struct QueuedRequest {
  tsCOMMAND_REQUEST request;
  teREQUEST_MODE mode;
  uint32_t number = 0;
};

// A list that never allocates. It seldom holds more than a few entries, so moving them up is cheap.
template <typename Entry>
class BoundedList {
 public:
  Entry* begin() { return entries_.data(); }
  Entry* end() { return begin() + size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

  [[nodiscard]] bool Insert(Entry* position, const Entry& entry) {
    if (size_ == entries_.size()) return false;
    std::copy_backward(position, end(), end() + 1);
    *position = entry;
    ++size_;
    return true;
  }

  std::optional<Entry> Take(Entry* position) {
    if (position == end()) return std::nullopt;
    const Entry entry = *position;
    std::copy(position + 1, end(), position);
    --size_;
    return entry;
  }

  template <class Predicate>
  size_t RemoveIf(Predicate predicate) {
    const size_t removed = std::ranges::remove_if(*this, predicate).size();
    size_ -= removed;
    return removed;
  }

 private:
  std::array<Entry, kLinkQueueCapacity> entries_;
  size_t size_ = 0;
};

// One lock, the thread's, guards all of it, so that a request is either served or refused but never forgotten.
struct Link {
  bool IsConnected() const { return socket_open || simulator_connected; }

  TaskThread thread;
  tsNETWORK_ADDR pc_address = {};
  std::optional<tsCONNECT_TARGET> wanted_target;
  bool socket_open = false;
  bool simulator_connected = false;
  bool disconnect_wanted = false;

  BoundedList<QueuedRequest> requests;
  std::optional<QueuedRequest> being_served;
  BoundedList<tsASYNC_COMPLETION> completions;
  uint32_t sequence = 0;
  uint32_t last_request_number = 0;

  std::optional<tsSYNC_RESULT> sync_result;
  std::condition_variable exchange_ended;
};

// The link's state with its lock held.
class LockedLink {
 public:
  Link* operator->() { return &link_; }

  template <class Predicate>
  [[nodiscard]] bool WaitForWork(Predicate has_work) {
    return link_.thread.Wait(lock_, has_work);
  }

  void WaitForSyncResult() {
    link_.exchange_ended.wait(lock_, [this] { return link_.sync_result.has_value(); });
  }

  void WaitWhileServing(teCOMMAND_CODE command) {
    link_.exchange_ended.wait(lock_,
                              [&] { return !link_.being_served || link_.being_served->request.command != command; });
  }

  // These let go of the lock first, or the thread that they wake would only run into it.
  void UnlockAndWakeWorker() {
    lock_.unlock();
    link_.thread.Signal();
  }
  void UnlockAndWakeCaller() {
    lock_.unlock();
    link_.exchange_ended.notify_one();
  }

 private:
  Link& link_ = platform::Immortal<Link>();
  std::unique_lock<std::mutex> lock_ = link_.thread.Lock();
};

std::array<uint8_t, kMaxFrameSize> frame_buffer;

bool IsThresholdCommand(teCOMMAND_CODE command) {
  return command == teCOMMAND_CODE::SetShapeSensorScore || command == teCOMMAND_CODE::SetSensorScore ||
         command == teCOMMAND_CODE::SetAreaSensorScore;
}

// The replacing requests that change a setting; the other one, the monitoring request, only reads.
bool IsLiveChange(const QueuedRequest& queued) {
  using enum teCOMMAND_CODE;
  constexpr teCOMMAND_CODE kLiveCommands[] = {SetShapeSensorScore, SetSensorScore,  SetAreaSensorScore,
                                              SetTriggerCycleTime, SetTriggerDelay, SetBrightLevel,
                                              SetTrapezoidAngle};
  return queued.mode == teREQUEST_MODE::Replacing &&
         std::ranges::find(kLiveCommands, queued.request.command) != std::end(kLiveCommands);
}

// Moves the live changes that wait to the head, in their order, and returns where they end. A synchronous request
// goes there: ahead of monitoring, but behind the values that the user set before it, which it may carry or read too,
// or which a change of bank would carry into another bank.
QueuedRequest* GatherLiveChanges(BoundedList<QueuedRequest>& requests) {
  QueuedRequest* live_end = requests.begin();
  for (QueuedRequest* queued = requests.begin(); queued != requests.end(); ++queued) {
    if (IsLiveChange(*queued)) std::rotate(live_end++, queued, queued + 1);
  }
  return live_end;
}

bool Replaces(const tsCOMMAND_REQUEST& request, const QueuedRequest& queued) {
  if (queued.mode != teREQUEST_MODE::Replacing || queued.request.command != request.command) return false;
  return !IsThresholdCommand(request.command) || queued.request.parameters.Byte(0) == request.parameters.Byte(0);
}

teERROR_CODE Enqueue(const tsCOMMAND_REQUEST& request, teREQUEST_MODE mode) {
  LockedLink link;
  if (!link->IsConnected()) return teERROR_CODE::NotConnected;
  auto& requests = link->requests;
  const uint32_t number = link->last_request_number + 1;
  if (mode == teREQUEST_MODE::Replacing) {
    const auto older =
        std::ranges::find_if(requests, [&](const QueuedRequest& queued) { return Replaces(request, queued); });
    if (older != requests.end()) {
      older->request = request;
      older->number = link->last_request_number = number;
      return teERROR_CODE::None;
    }
  }
  QueuedRequest* const position = mode == teREQUEST_MODE::Sync ? GatherLiveChanges(requests) : requests.end();
  if (!requests.Insert(position, {request, mode, number})) {
    return teERROR_CODE::RequestQueueFull;
  }
  link->last_request_number = number;
  link.UnlockAndWakeWorker();
  return teERROR_CODE::None;
}

// Nothing when the connection has to end.
std::optional<QueuedRequest> TcpCommTask_TakeRequest() {
  LockedLink link;
  if (!link.WaitForWork([&] { return link->disconnect_wanted || !link->requests.empty(); })) return std::nullopt;
  if (link->disconnect_wanted) return std::nullopt;
  return link->being_served = link->requests.Take(link->requests.begin());
}

void DeliverToCaller(const tsSYNC_RESULT& result) {
  LockedLink link;
  link->being_served.reset();
  link->sync_result = result;
  link.UnlockAndWakeCaller();
}

// Returns the sequence number, or nothing when the list is full.
std::optional<uint32_t> Complete(const QueuedRequest& queued, const tsSYNC_RESULT& result) {
  LockedLink link;
  link->being_served.reset();
  const tsCOMMAND_REQUEST& request = queued.request;
  const tsASYNC_COMPLETION completion = {++link->sequence,           request.command,    result.status,
                                         result.parameters.Dword(0), request.parameters, queued.number};
  const bool listed = link->completions.Insert(link->completions.end(), completion);
  link.UnlockAndWakeCaller();
  return listed ? std::optional(completion.sequence) : std::nullopt;
}

void ServeRequests(TcpConnection& connection) {
  while (!connection.broken()) {
    const auto queued = TcpCommTask_TakeRequest();
    if (!queued) return;
    const teCOMMAND_CODE command = queued->request.command;
    const tsSYNC_RESULT result = connection.Exchange(queued->request);
    if (queued->mode == teREQUEST_MODE::Sync) {
      DeliverToCaller(result);
    } else if (const auto sequence = Complete(*queued, result)) {
      PostToMainWindow(Notice::ReplyArrived, *sequence, command);
    } else {
      PostToMainWindow(Notice::RegisterError, teERROR_CODE::CompletionListFull, command);
    }
  }
}

void BeginConnection() {
  LockedLink link;
  link->requests.clear();
  // The replies of a simulator that has meanwhile taken the sensor's place are still to be taken.
  if (!link->simulator_connected) link->completions.clear();
  link->socket_open = true;
}

void EndConnection() {
  LockedLink link;
  link->socket_open = link->disconnect_wanted = false;
  if (std::ranges::count(link->requests, teREQUEST_MODE::Sync, &QueuedRequest::mode) != 0) {
    link->sync_result = {teERROR_CODE::ReceiveFailed};
  }
  link->requests.clear();
  link.UnlockAndWakeCaller();
}

// Returns when the socket is closed again, and tells whether it was ever open.
bool RunConnection(const tsNETWORK_ADDR& pc_address, const tsCONNECT_TARGET& target) {
  TcpConnection connection(frame_buffer, platform::Immortal<Link>().thread.stopping());
  if (!connection.Open(pc_address, target)) return false;
  BeginConnection();
  PostToMainWindow(Notice::TcpOpened);
  ServeRequests(connection);
  return true;
}

std::optional<tsCONNECT_TARGET> TakeTarget() {
  LockedLink link;
  if (!link.WaitForWork([&] { return link->wanted_target.has_value(); })) return std::nullopt;
  return std::exchange(link->wanted_target, std::nullopt);
}

void TcpCommTask_ThreadMain() {
  while (const auto target = TakeTarget()) {
    const tsNETWORK_ADDR pc_address = LockedLink()->pc_address;
    const bool opened = RunConnection(pc_address, *target);
    if (opened) EndConnection();
    // A library that is being unloaded could not take the notice back.
    if (platform::Immortal<Link>().thread.stopping()) return;
    if (opened) {
      PostToMainWindow(Notice::TcpClosed, teERROR_CODE::ConnectionEnded);
    } else {
      PostToMainWindow(Notice::TcpOpenFailed, teERROR_CODE::ConnectFailed);
    }
  }
}

template <typename Key>
std::optional<tsASYNC_COMPLETION> TakeCompletion(Key tsASYNC_COMPLETION::*member, Key key) {
  LockedLink link;
  return link->completions.Take(std::ranges::find(link->completions, key, member));
}

}  // namespace

void TcpCommTask_Start() {
  if (!platform::Immortal<Link>().thread.Start(TcpCommTask_ThreadMain)) return;
  const auto lock = CmdHandler_LockMonitorData();
  CommData_MonitorData.ResetSelectors();
}

void TcpCommTask_SetPcAddress(const tsNETWORK_ADDR& address) { LockedLink()->pc_address = address; }

void TcpCommTask_RequestConnect(const tsCONNECT_TARGET& target) {
  LockedLink link;
  link->wanted_target = target;
  link.UnlockAndWakeWorker();
}

teERROR_CODE TcpCommTask_RequestDisconnect() {
  LockedLink link;
  if (!link->IsConnected()) return teERROR_CODE::NotConnected;
  link->disconnect_wanted = link->socket_open;
  link.UnlockAndWakeWorker();
  return teERROR_CODE::None;
}

bool TcpCommTask_IsConnected() { return LockedLink()->IsConnected(); }

teERROR_CODE TcpCommTask_PushRequestFront(const tsCOMMAND_REQUEST& request) {
  return Enqueue(request, teREQUEST_MODE::Sync);
}

teERROR_CODE TcpCommTask_AppendRequest(const tsCOMMAND_REQUEST& request) {
  return Enqueue(request, teREQUEST_MODE::Async);
}

teERROR_CODE TcpCommTask_PostRequestReplacing(const tsCOMMAND_REQUEST& request) {
  return Enqueue(request, teREQUEST_MODE::Replacing);
}

uint32_t TcpCommTask_LastRequestNumber() { return LockedLink()->last_request_number; }

tsSYNC_RESULT TcpCommTask_WaitSyncResult() {
  LockedLink link;
  link.WaitForSyncResult();
  return *std::exchange(link->sync_result, std::nullopt);
}

uint16_t TcpCommTask_PurgeRequests(teCOMMAND_CODE command) {
  const auto matches = [command](const QueuedRequest& queued) { return queued.request.command == command; };
  return static_cast<uint16_t>(LockedLink()->requests.RemoveIf(matches));
}

std::optional<tsASYNC_COMPLETION> TcpCommTask_TakeCompletion(uint32_t sequence) {
  return TakeCompletion(&tsASYNC_COMPLETION::sequence, sequence);
}

std::optional<tsASYNC_COMPLETION> TcpCommTask_TakeCompletion(teCOMMAND_CODE command) {
  return TakeCompletion(&tsASYNC_COMPLETION::command, command);
}

bool TcpCommTask_IsRequestPending(teCOMMAND_CODE command) {
  const auto matches = [command](const QueuedRequest& queued) { return queued.request.command == command; };
  LockedLink link;
  return (link->being_served && matches(*link->being_served)) || std::ranges::any_of(link->requests, matches);
}

void TcpCommTask_WaitWhileServing(teCOMMAND_CODE command) { LockedLink().WaitWhileServing(command); }

std::vector<uint32_t> TcpCommTask_ListUntakenSequences(teCOMMAND_CODE command) {
  std::vector<uint32_t> sequences;
  LockedLink link;
  for (const tsASYNC_COMPLETION& completion : link->completions) {
    if (completion.command == command) sequences.push_back(completion.sequence);
  }
  if (link->being_served && link->being_served->request.command == command) sequences.push_back(link->sequence + 1);
  return sequences;
}

void TcpCommTask_FlipMonitorBuffers(uint32_t kinds) {
  const auto lock = CmdHandler_LockMonitorData();
  CommData_MonitorData.Flip(kinds);
}

void TcpCommTask_InitQueues() {
  LockedLink link;
  link->requests.clear();
  link->completions.clear();
}

void TcpCommTask_SetSimulatorConnected(bool connected) { LockedLink()->simulator_connected = connected; }

teERROR_CODE TcpCommTask_AddCompletion(const tsASYNC_COMPLETION& completion) {
  LockedLink link;
  tsASYNC_COMPLETION numbered = completion;
  numbered.request = link->last_request_number + 1;
  if (!link->completions.Insert(link->completions.end(), numbered)) return teERROR_CODE::CompletionListFull;
  link->last_request_number = numbered.request;
  return teERROR_CODE::None;
}
