/*
 * Asks the controller's two backup commands, its restore command and its bank copy command whether
 * one is running; nothing is remembered here, so the answer holds only for the moment of the call.
 */
#include "SharedSource/ControlLayer/BackupFileUse.h"

#include "SharedSource/ControlLayer/Commands/BackupProcessers.h"
#include "SharedSource/ControlLayer/Commands/CopyZuaBankProcesser.h"
#include "SharedSource/ControlLayer/Commands/RecoverProcesser.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"

// Another command that opens a backup file must be added to this chain, or its file could be
// closed under it.
bool IsBackupFileInUse() {
  CorvaneImpl& controller = Controller();
  return controller.Command<BackupCameraMemoryProcesser>().running() ||
         controller.Command<BackupMonitorMemoryProcesser>().running() ||
         controller.Command<RecoverCameraMemoryProcesser>().running() ||
         controller.Command<CopyZuaBankProcesser>().running();
}
