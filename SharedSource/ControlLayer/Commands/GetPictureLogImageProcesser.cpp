/*
 * Queues one asynchronous request per log picture at the start and then counts the replies down.
 * Each reply is matched to its request by sequence number, and the entry it filled is reported to
 * the front end. A failure or a cancel goes through Stop, which withdraws the unsent requests and
 * lets the sent ones run out, so that no reply arrives after the command has ended normally.
 */
#include "SharedSource/ControlLayer/Commands/GetPictureLogImageProcesser.h"

#include <algorithm>

#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"

namespace {

struct Reply {
  teERROR_CODE code;
  uint16_t entry;
};

// The sensor echoes the history entry that the request named.
Reply TakeReply(uint32_t sequence) {
  const std::optional<tsASYNC_COMPLETION> completion = TcpCommTask_TakeCompletion(sequence);
  if (RecordError(!completion)) return {teERROR_CODE::CompletionMissing, 0};
  // The entry is in the upper 16 bits: a value of 0x00030000 gives entry 3.
  const auto entry = static_cast<uint16_t>(completion->value >> 16);
  DataChangeObserver_SetHistoryImageChanged(entry);
  return {completion->status, entry};
}

}  // namespace

Result GetPictureLogImageProcesser::Begin() {
  outstanding_ = withdrawn_ = 0;
  ending_.reset();
  ClaimEntries();
  // Has to come before the first new request, or replies to this run would be listed as left over
  // and ignored.
  left_over_ = TcpCommTask_ListUntakenSequences(teCOMMAND_CODE::GetPictureLogImage);
  for (uint16_t i = 0; i < range_.count; ++i) {
    const int entry = range_.first_entry + i;
    CommData_HistoryImages[entry].sLoggedImageColor.byEnable = false;
    if (Failed(CheckCommandResult(Sensor().GetPictureLogImage(Timing::Async, range_.first_log_number + i, entry)))) {
      Stop(Notice::PictureLogFailed);
      break;
    }
    ++outstanding_;
  }
  // Ok even after a refused request, because Stop reports that failure by a notice and replies to
  // the earlier requests may still be due.
  return Result::Ok;
}

// The link may still be writing the last reply of an aborted fetch into an entry that this one is about to clear.
void GetPictureLogImageProcesser::ClaimEntries() {
  if (!TcpCommTask_IsRequestPending(teCOMMAND_CODE::GetPictureLogImage)) claimed_.reset();
  for (int entry = range_.first_entry; entry < range_.first_entry + range_.count; ++entry) {
    if (claimed_[entry]) TcpCommTask_WaitWhileServing(teCOMMAND_CODE::GetPictureLogImage);
    claimed_[entry] = true;
  }
}

Result GetPictureLogImageProcesser::Cancel() {
  if (RecordError(ending_.has_value())) return Result::NotAllowed;
  Stop(Notice::PictureLogCancelled);
  return Result::Ok;
}

// Once ending_ is set, Stop has already withdrawn the queue, so this cancels only for an ending
// that came from elsewhere.
void GetPictureLogImageProcesser::Finish() {
  // After an abort the link would otherwise go on writing into the history.
  if (outstanding_ > 0 && !ending_ && !disconnected()) CheckCommandResult(Sensor().CancelPictureLogImage(withdrawn_));
  AsyncCommandProcesserBase::Finish();
}

bool GetPictureLogImageProcesser::IsExpectedMessage(const NoticeMessage& message) const {
  return message.notice == Notice::ReplyArrived &&
         message.lparam == static_cast<int32_t>(teCOMMAND_CODE::GetPictureLogImage) &&
         std::ranges::count(left_over_, message.wparam) == 0;
}

void GetPictureLogImageProcesser::OnMessage(const NoticeMessage& message) {
  const Reply reply = TakeReply(message.wparam);
  const bool missing = reply.code == teERROR_CODE::NoLoggedImage;
  const bool failed = !missing && Failed(CheckCommandResult(reply.code));
  // Lowered before the branches, so that Stop counts the other replies and not this one.
  --outstanding_;

  if (ending_) {
    if (outstanding_ <= 0) FinishWith(*ending_);
  } else if (failed || reply.entry >= kHistoryImageCount) {
    if (!failed) CheckCommandResult(teERROR_CODE::Internal);
    Stop(Notice::PictureLogFailed);
  } else if (outstanding_ > 0) {
    PostToMainWindow(Notice::PictureLogProgress, reply.entry, missing);
  } else {
    FinishWith(Notice::PictureLogDone, reply.entry, missing);
  }
}

void GetPictureLogImageProcesser::Stop(Notice ending) {
  ending_ = ending;
  // With 5 requests, 2 replies in and 2 withdrawn, 3 - 2 = 1 is left, and that reply ends the
  // command in OnMessage. If the withdrawal fails, the command ends at once.
  const bool cancelled = outstanding_ > 0 && !Failed(CheckCommandResult(Sensor().CancelPictureLogImage(withdrawn_)));
  outstanding_ -= withdrawn_;
  if (!cancelled || outstanding_ <= 0) FinishWith(ending);
}
