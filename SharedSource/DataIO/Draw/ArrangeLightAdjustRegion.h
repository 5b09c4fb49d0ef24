// The rules for the light-adjust area of the running bank, which stays inside the picture-size area.

#pragma once

#include "Common/Records/Camera.h"
#include "Common/Records/Geometry.h"
#include "Common/Result.h"
#include "SharedSource/DataIO/Model/GUIData.h"

struct ArrangeLightAdjustContext {
  tsLIGHT_ADJUST_SETTING& setting;
  const tsRECT_AREA& picture_area;
};

ArrangeLightAdjustContext ArrangeLightAdjust_GetContext();

Result ArrangeLightAdjustRegion_Move(const ArrangeLightAdjustContext& context, tsPOINT point, tsPOINT start_point,
                                     const tsRECT_AREA& start_area);

// NotAllowed for a handle that is neither an edge nor a corner, and InvalidArgument for an unknown one.
Result ArrangeLightAdjustRegion_Resize(const ArrangeLightAdjustContext& context, HandleId handle, tsPOINT point,
                                       tsPOINT start_point, const tsRECT_AREA& start_area);

// Enables the light adjustment, with a default area near the top left corner of the picture-size area.
Result ArrangeLightAdjustRegion_Fit(const ArrangeLightAdjustContext& context);
