// Fills the data model with things for the renderer to draw, and reads its frame back. Places are in image pixels.

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/Records/Results.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommon.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "tests/support/ValidSettings.h"

namespace draw_scenes {

// What ShowMaster fills the two planes with.
inline constexpr uint16_t kGroundColor = 0x3186;
inline constexpr uint8_t kGroundGrey = 100;

// The colour and the grey that a tool from AddTool extracts.
inline constexpr uint16_t kPartColor = 0xC0E3;
inline constexpr uint8_t kPartGrey = 200;

using valid::Area;
using valid::Box;
using valid::Circle;

// Starts afresh: a plain master image at x1 in a view of its size, in a bank without tools, all of which would be shown
// with their flat overlay.
void ShowMaster(uint8_t camera_kind = CameraKind::Color);

void SetView(ZoomCode zoom, int width, int height);
void SetDisplayPattern(VsaDisplayPattern pattern);

// Paints a part on both planes of the master image.
void PaintPart(int left, int top, int width, int height);

// A pattern tool searches the whole image and has nothing erased; an area tool extracts the parts.
tsBANK_SETTING_VSA& AddTool(size_t index, uint8_t type, const tsVECTORAREAITEM& region);
void SetSearchArea(tsBANK_SETTING_VSA& tool, const tsVECTORAREAITEM& area);
void AddMask(tsBANK_SETTING_VSA& tool, const tsVECTORAREAITEM& mask);

// Adds an edge of the master image, for every sensitivity.
void AddEdge(int x, int y);

// Adds a point, counted from the middle of its region, to a tool's outline.
void AddModelPoint(size_t index, int dx, int dy);

// Shows the master image as the live one, with a result in which every tool is OK and has found its pattern in place.
tsVSA_RUNNING_INFO& ShowLiveResult();

// Draws the frame if it has changed, and gives one of its screen pixels.
Bgr Pixel(int x, int y);

struct Scene {
  std::string name;
  std::function<void()> show;
};

// Every type of tool in its setting and with its results, and every other layer, in views of 640 x 480.
std::vector<Scene> Gallery();

// A textured colour image at x2 in 640 x 480, live; the second also with all 17 tools and the overlay of a large one.
void ShowLiveImage();
void ShowBusyBank();

}  // namespace draw_scenes
