// Copies of one entry of the picture log or of the simulator's log: its result, or its pixels.

#pragma once

#include <array>
#include <cstdint>

#include "SharedSource/ControlLayer/Accessors/Names.h"
#include "SharedSource/ControlLayer/Accessors/VsaValues.h"

namespace accessors {

enum class ImageSource { History, SimulatorLog, Live };

struct LoggedVsa {
  VsaName name;
  uint8_t type;
  uint8_t judgement;
  uint16_t value;
  VsaThresholds thresholds;
};

// The result that was logged with an image, and the settings that produced it.
struct LoggedResult {
  bool valid = false;
  uint16_t image_number = 0;
  bool lacks_picture_area = false;
  bool has_result = false;
  bool lacks_details = false;  // Of the result, only the next four members are known.

  bool setting_matches = false;  // The running bank has not changed since.
  uint32_t trigger_number = 0;
  uint8_t bank_number = 0;
  WideName bank_name = {};

  uint8_t active_vsa = kNoVsa;
  uint32_t running_time = 0;
  uint32_t detect_time = 0;
  uint8_t judgement = Judgement::Unknown;
  bool light_adjust = false;
  std::array<LoggedVsa, VSA_MAX_NUM> vsas = {};
};

// For an index out of range, these record an error and give a result that is not valid. An empty entry is not valid in
// the history; in the simulator's log it is valid and has no result.
LoggedResult ReadHistoryResult(int16_t index);
LoggedResult ReadSimulatorLogResult(int16_t index);

// Too big for the stack.
struct FullImage {
  // Not valid afterwards, with an error recorded, when there is no such entry or its area leaves the frame.
  void Load(ImageSource source, int16_t index);

  bool valid = false;
  int16_t bytes_of_pixel = COLOR_IMAGE_BYTES_OF_PIXEL;
  tsMASTER_IMAGE_SET placed = {};
  tsMASTER_IMAGE_SET packed = {};  // The planes as they were stored.
  tsRECT_AREA area = {};
  int16_t width = IMAGE_WIDTH;
  int16_t height = IMAGE_HEIGHT;
};

}  // namespace accessors
