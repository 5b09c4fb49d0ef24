#include "SharedSource/CommLibImpl/CommLibIF.h"

#include <utility>

#include "Platform/Module.h"
#include "Platform/Replaceable.h"
#include "SharedSource/CommLibImpl/CommLib_Camera.h"
#include "SharedSource/CommLibImpl/CommLib_Simulator.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"

namespace {

constinit TakenObserver taken_observer = nullptr;

class TcpChannel final : public CommandChannel {
 public:
  tsSYNC_RESULT Exchange(const tsCOMMAND_REQUEST& request) override {
    const teERROR_CODE queued = TcpCommTask_PushRequestFront(request);
    if (queued != teERROR_CODE::None) return {queued};
    const uint32_t number = TcpCommTask_LastRequestNumber();
    const tsSYNC_RESULT result = TcpCommTask_WaitSyncResult();
    if (Succeeded(result.status) && taken_observer) taken_observer(request, number);
    return result;
  }

  teERROR_CODE PostReplacing(const tsCOMMAND_REQUEST& request) override {
    return TcpCommTask_PostRequestReplacing(request);
  }
};

struct SensorObjects {
  TcpChannel channel;
  CommLib_Camera camera{channel};
  std::unique_ptr<CommLib_Base> simulator;
};

// A simulator's destructor takes the link's lock. Where the threads are killed rather than joined, one of them may
// still hold it; but there the library ends only with the process, which frees everything.
struct DeleteSimulatorAtUnload {
  ~DeleteSimulatorAtUnload() {
    if (platform::MustJoinThreadsAtUnload()) platform::Immortal<SensorObjects>().simulator.reset();
  }
};

}  // namespace

CommLib_Base& CommLibIF_GetCurrent() {
  SensorObjects& objects = platform::Immortal<SensorObjects>();
  return objects.simulator ? *objects.simulator : objects.camera;
}

void CommLibIF_SetTakenObserver(TakenObserver observer) { taken_observer = observer; }

void CommLibIF_SetSimulator(std::unique_ptr<CommLib_Base> simulator) {
  static const DeleteSimulatorAtUnload at_unload;
  platform::Immortal<SensorObjects>().simulator = std::move(simulator);
}

teERROR_CODE CommLibIF_ConnectSimulator(const tsVISIONSENSOR_VERSION& model) {
  // The old one goes first: its end would mark the link as closed under the new one.
  CommLibIF_SetSimulator(nullptr);
  teERROR_CODE result = teERROR_CODE::None;
  CommLibIF_SetSimulator(CommLib_CreateSimulator(model, result));
  return result;
}
