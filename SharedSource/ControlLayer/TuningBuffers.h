// Keeping the list of registered images in step with the tools' copies of it, and with what auto tuning has worked out
// from each image. A tool index out of range is recorded, and indexes nothing.

#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/Records/Tuning.h"
#include "SharedSource/DataIO/Model/CommData.h"

// The slots in use.
int RegisteredImageCount();

// The images of a list as a file takes them: up to the first free slot.
uint8_t LeadingImageCount(const PerRegisteredImage<tsREGRESSION_INFO>& infos);

void MarkRegisteredImagesChanged();

// A tuning over all images that fails leaves them marked, so that the next one works them all afresh.
void MarkImagesUnregistered(bool unregistered);
bool HasUnregisteredImages();

// Notes that the image is for this tool of the running bank, which may be kNoVsa.
void AssignImageToVsa(tsREGRESSION_INFO& info, uint8_t tool);

// Gives the image the running bank's picture-size area. False, with the image untouched, when either area is none.
bool CropToBankPicture(tsREGRESSION_IMAGE& image);
bool CropRegisteredImages();

// Points each entry of TatAreaSet at the registered image of its index.
void BindTuningImages();

// Each moves the shape tables, TatAreaSet and the area states along with the list: up, to leave entry 0 empty, or down
// over the entry that goes.
void InsertTuningImage();
void DeleteTuningImage(size_t index);

// The same for the whole list, and for the area entries that the tool keeps, unless that is kNoVsa.
void InsertRegisteredImage(uint8_t tool);
void DeleteRegisteredImage(size_t index, uint8_t tool);

// Replaces TatAreaSet, and derives the area states from it.
void SetTuningImageList(const tsREGRESSION_AREA_SENSOR_TAT_SET& set);

// Lets an image take part in area tuning, with the range that was picked on it.
void SetAreaTuningEntry(size_t index, const tsREGRESSION_INFO& info, const tsTAT_TOOL_INFO_AREA& block);

// What a tuning file keeps of such an entry.
tsTAT_TOOL_INFO_AREA ToolBlockOf(const tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE& entry);

// Copies the images, their infos and their results to the tool's own list. Does nothing for kNoVsa.
void StoreTuningCopies(uint8_t tool);

// Copies the tool block of one entry of TatAreaSet there.
void StoreAreaTuningCopy(uint8_t tool, size_t index);

// Clears the shape tables and the area states, and if asked TatAreaSet too.
void ClearTuningImages(bool also_area);

// Clears the list of registered images with their results and all tuning data.
void ClearRegisteredImages();

// Clears the copy of that list which one tool keeps.
void ClearTuningCopies(size_t tool);

// Clears the list and the copies of all tools.
void ClearAllTuningData();
