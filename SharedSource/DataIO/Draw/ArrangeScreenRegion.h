// The rules for the picture-size area of the running bank. It stays inside the image and around everything that the
// tools look at, with its edges on even pixels. Maximised search areas and regions follow it.

#pragma once

#include <bitset>

#include "Common/Records/Bank.h"
#include "Common/Result.h"
#include "SharedSource/DataIO/Model/GUIData.h"

struct ArrangeScreenContext {
  tsBANK_SETTING_ALL& bank;
  std::bitset<VSA_MAX_NUM> followed;  // The tools that a rule has taken along.
};

ArrangeScreenContext ArrangeScreen_InitContext();

Result ArrangeScreenRegion_Move(ArrangeScreenContext& context, tsPOINT point, tsPOINT start_point,
                                const tsRECT_AREA& start_area);

// NotAllowed for a handle that is neither an edge nor a corner, and InvalidArgument for an unknown one.
Result ArrangeScreenRegion_Resize(ArrangeScreenContext& context, HandleId handle, tsPOINT point, tsPOINT start_point,
                                  const tsRECT_AREA& start_area);

// InvalidArgument when it is maximised already.
Result ArrangeScreenRegion_Maximize(ArrangeScreenContext& context);

// Takes it back to GUIData_PictureSizeEditRecord, grown to hold the tools. InvalidArgument when it is not maximised.
Result ArrangeScreenRegion_Restore(ArrangeScreenContext& context);
