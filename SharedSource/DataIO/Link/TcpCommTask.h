// The TCP link to the one connected sensor. A worker thread owns the socket and exchanges one frame at a time; the GUI
// thread, to which these functions belong, queues requests and gets each result by waiting or as a completion.
//
// The thread posts TcpOpened or TcpOpenFailed for every attempt to connect, TcpClosed at the end of every connection,
// and ReplyArrived for every completion. When the completion list is full it posts RegisterError (CompletionListFull,
// command) instead, and the result is lost.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Common/ErrorDef.h"
#include "Common/Records/Network.h"
#include "SharedSource/DataIO/Link/CommandFrame.h"

// Of the request queue, and of the completion list.
inline constexpr size_t kLinkQueueCapacity = 310;

// A status is the sensor's own, or SendFailed or ReceiveFailed, after which the connection ends.
struct tsSYNC_RESULT {
  teERROR_CODE status = teERROR_CODE::None;
  CommandParameters parameters;
};

struct tsASYNC_COMPLETION {
  uint32_t sequence = 0;
  teCOMMAND_CODE command = teCOMMAND_CODE::None;
  teERROR_CODE status = teERROR_CODE::None;
  uint32_t value = 0;      // The first cell of the response.
  CommandParameters sent;  // Those of the request.
  uint32_t request = 0;    // The number of the request, which tells it from an earlier one with the same cells.
};

// Resets the selectors of the monitor buffers and starts the thread. Later calls do nothing.
void TcpCommTask_Start();

// The address of the PC's adapter, from which later connections are made. 0.0.0.0, as at load, lets the system choose.
void TcpCommTask_SetPcAddress(const tsNETWORK_ADDR& address);

// Connects as soon as no connection is open. Of several calls before then, the last one counts.
void TcpCommTask_RequestConnect(const tsCONNECT_TARGET& target);

// Ends the connection after the exchange in progress, and drops the queued requests without completions.
teERROR_CODE TcpCommTask_RequestDisconnect();

// Whether a connection is open or a simulator stands in for one. It is false again before TcpClosed is posted, and the
// completion of the last request served is in the list by then.
bool TcpCommTask_IsConnected();

// The next three return NotConnected or RequestQueueFull when they cannot queue the request.

// Queues a synchronous request before all others but the live changes that wait, which go out first, so that the
// sensor takes what the user set in the order it was set. After success, TcpCommTask_WaitSyncResult must follow.
teERROR_CODE TcpCommTask_PushRequestFront(const tsCOMMAND_REQUEST& request);

// Queues an asynchronous request behind all others.
teERROR_CODE TcpCommTask_AppendRequest(const tsCOMMAND_REQUEST& request);

// The same, but overwrites one of its own kind that still waits: the same command and, for thresholds, the same tool.
// The one overwritten never completes.
teERROR_CODE TcpCommTask_PostRequestReplacing(const tsCOMMAND_REQUEST& request);

// The number that the request queued last was given, which its completion will carry; one that overwrites another
// gets a number of its own. Only the GUI thread queues, so right after queuing this is the number of its request.
uint32_t TcpCommTask_LastRequestNumber();

// Always returns: a request that the end of the connection overtakes gets ReceiveFailed.
tsSYNC_RESULT TcpCommTask_WaitSyncResult();

// Drops the waiting requests of a command, and returns how many there were.
uint16_t TcpCommTask_PurgeRequests(teCOMMAND_CODE command);

// Removes and returns the completion with this sequence number, or the oldest one of this command.
std::optional<tsASYNC_COMPLETION> TcpCommTask_TakeCompletion(uint32_t sequence);
std::optional<tsASYNC_COMPLETION> TcpCommTask_TakeCompletion(teCOMMAND_CODE command);

// Whether an asynchronous request of this command is queued or being served. Once it is not, its completion is either
// in the list or will never come.
bool TcpCommTask_IsRequestPending(teCOMMAND_CODE command);

// Returns once the exchange that is under way, if it is one of this command, has ended.
void TcpCommTask_WaitWhileServing(teCOMMAND_CODE command);

// The sequence numbers that this command's asynchronous requests have been given and that nobody has taken yet, with
// the one that the request being served will get.
std::vector<uint32_t> TcpCommTask_ListUntakenSequences(teCOMMAND_CODE command);

// Makes the newly stored halves of the monitor buffers current, for the kinds in this MonitorMask.
void TcpCommTask_FlipMonitorBuffers(uint32_t kinds);

// The rest is for the simulator, which answers without the thread.

// Empties the request queue and the completion list.
void TcpCommTask_InitQueues();

// While it is set, the link counts as connected.
void TcpCommTask_SetSimulatorConnected(bool connected);

// Returns CompletionListFull when there is no room. Posts nothing. The simulator answers at once, so the completion
// gets the next request number as if its request had been queued.
teERROR_CODE TcpCommTask_AddCompletion(const tsASYNC_COMPLETION& completion);
