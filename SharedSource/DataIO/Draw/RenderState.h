// What the renderer knows of the frame that it drew last. The update step (DrawCoreUpdateParam.h) copies every input
// here before a frame is painted, so that all layers see the same view and data, and so that hit tests and editing go
// by what the user sees. GUI thread only.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Common/Records/Camera.h"
#include "Common/Records/Regions.h"
#include "Common/Records/Tools.h"
#include "Common/Records/Tuning.h"
#include "SharedSource/DataIO/Draw/LabelMap.h"
#include "SharedSource/DataIO/Draw/ViewMapping.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "VisionAlgorithms/Area/ColorModel.h"

template <typename Element>
using PerDetection = std::array<Element, MAX_SHAPE_DETECT_COUNT>;

// Where a tool's region is drawn: once, or for a count tool once for each detection. Unused items are zero.
struct VsaRegions {
  std::span<const tsVECTORAREAITEM> Items() const { return {items.data(), count}; }

  uint32_t count;
  PerDetection<tsVECTORAREAITEM> items;
};

// The rasterised search area of the active pattern tool, in pixels.
struct SearchSpans {
  bool Contains(int32_t x, int32_t y) const {
    return shown && y >= first_row && y <= last_row && x >= First(y) && x <= Last(y);
  }

  // For a row from first_row to last_row.
  int32_t First(int32_t y) const { return rows[y].anRangeX[0]; }
  int32_t Last(int32_t y) const { return rows[y].anRangeX[1]; }

  bool shown;  // Otherwise the rest means nothing.
  int32_t first_row;
  int32_t last_row;
  std::array<tsRASTERIZEINNERFILL, IMAGE_HEIGHT> rows;
};

// The outline of a taught pattern, in pixels. The points turn with a detection; the offset does not.
struct ModelPoints {
  std::span<const tsPOINTN> Points() const { return {points.data(), count}; }

  tsPOINT offset;
  size_t count;
  std::array<tsPOINTN, MAX_SHAPE_DISPMODEL_COUNT> points;
};

struct RenderState {
  bool IsColorCamera() const { return camera_kind == CameraKind::Color; }

  // Whether the view draws any tool at all.
  bool ShowsTools() const { return view.regions_shown || view.region_scope != RegionScope::None; }

  // Whether the view takes in the tool with this index.
  bool IsInScope(size_t vsa) const {
    if (vsa == POS_VSA_INDEX) return view.regions_shown;
    return view.region_scope == RegionScope::AllVsas ||
           (view.region_scope == RegionScope::ActiveVsa && vsa == active_vsa);
  }

  // Whether the tool label map is the active tool's. Without an active tool it keeps what the last one left there.
  bool HasActiveToolLabels() const { return IsPatternVsa(active_type) || IsAreaVsa(active_type); }

  bool ShowsOverlay() const {
    return display_pattern == VsaDisplayPattern::FlatOverlay || display_pattern == VsaDisplayPattern::ImageOverlay;
  }

  tsVIEW_STATE view;
  tsGUI_SYSTEM_INFO settings;
  ViewMapping mapping;

  uint8_t camera_kind;  // CameraKind
  uint8_t waiting_for_trigger;
  uint8_t live_bank;
  uint32_t live_change_counter;                       // Of that bank's settings.
  PerRegisteredImage<tsREGRESSION_INFO> image_infos;  // The regression image has the first.
  tsSCREEN_AREA picture_size;                         // Of the bank in view.
  tsRECT_AREA image_area;                             // Of the displayed image.
  tsRECT image_rect;                                  // The same in pixels.
  tsLIGHT_ADJUST_SETTING light_adjust;
  std::array<tsSENSOROPERATIONSETTINGDETAIL, VSA_MAX_NUM> operations;  // Of the bank in view.
  std::array<uint8_t, 256> gain_table;                                 // Evens out the light of a grey image.

  uint8_t active_vsa;                 // Or kNoVsa.
  uint8_t active_type;                // VsaType
  VsaDisplayPattern display_pattern;  // The user's choice for that type, lowered where the frame cannot show it.

  // The active tool's regions. Bounds are in 0.1 pixel.
  VsaRegions regions;
  uint8_t frame_label;  // Of a pattern tool's regions.
  tsRECT region_bounds;
  LabelMap tool_labels;  // Also the plane of valid pixels when an area tool's colours are edited.

  // An active pattern tool.
  SearchSpans search_spans;
  LabelMap edge_labels;      // While its setting is shown.
  ModelPoints model_points;  // While its result is shown.

  // An active area tool.
  tsRECT mask_bounds;
  LabelMap mask_labels;
  tsVECTORAREAITEM edited_mask;
  tsRECT edited_mask_bounds;
  LabelMap edited_mask_labels;
  tsAREAHSVTHRESHOLD extraction_range;
  ExtractionTable extracted;                       // By RGB565 value, or on a monochrome sensor by grey value.
  std::array<uint8_t, kRgb565ValueCount> dimming;  // The grey that stands for a colour which is not extracted.
};

// Zero until the first frame.
extern RenderState DrawCore_RenderState;
