// Exports an image as a 24-bit Windows bitmap.

#pragma once

#include <string_view>

#include "Common/ErrorDef.h"
#include "Common/Records/Images.h"
#include "SharedSource/DataIO/ZuFileLib/ZuParts.h"

// Writes the image's area, from its colour plane or, for a monochrome image, its grey one; the rows are built in
// `rows`. An area that is empty, or too large for the image or for `rows`, gives Internal before the file is touched.
// Any later failure gives the file-access code, and leaves the file of that name as it was.
teERROR_CODE WriteWindowsBitmap(std::u16string_view path, const tuIMAGE_SET& image, bool color, TransferBuffer& rows);
