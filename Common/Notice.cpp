#include "Common/Notice.h"

#include "Platform/MainWindow.h"

void PostToMainWindow(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  platform::GetMainWindow().Post(
      {.id = static_cast<uint32_t>(notice), .wparam = wparam.bits(), .lparam = static_cast<int32_t>(lparam.bits())});
}
