// The flags that tell the drawing code what has changed since it last looked, for data too big to compare each frame.

#pragma once

#include <atomic>
#include <cstddef>

// Set it after the data have been stored. Safe on any thread.
class ChangeFlag {
 public:
  void Set() { changed_ = true; }

  // Reads and clears the flag in one step.
  bool Take() { return changed_.exchange(false); }

 private:
  std::atomic<bool> changed_;
};

// A bank setting has been read from the sensor, or the master image sent to it.
extern ChangeFlag DataChangeObserver_BankSettingReceived;

// A pattern tool's template mask has been rewritten.
extern ChangeFlag DataChangeObserver_PatternChanged;

extern ChangeFlag DataChangeObserver_OutlineReceived;
extern ChangeFlag DataChangeObserver_OutlineBinaryReceived;

// The eraser has painted or moved.
extern ChangeFlag DataChangeObserver_EraserChanged;

// The renderer has taken up another image. This one is for the area-tool editor.
extern ChangeFlag DataChangeObserver_DisplayedImageChanged;

// One flag for each history image and each registered image. An index out of range records an error, and neither sets
// nor takes anything.
void DataChangeObserver_SetHistoryImageChanged(size_t index);
void DataChangeObserver_SetRegisteredImageChanged(size_t index);
bool DataChangeObserver_TakeHistoryImageChanged(size_t index);
bool DataChangeObserver_TakeRegisteredImageChanged(size_t index);

// Takes the flags of all history and registered images and the bank-setting flag, and tells whether any was set.
bool DataChangeObserver_TakeAnyImageChanged();

void DataChangeObserver_ClearAll();
