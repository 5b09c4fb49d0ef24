#include "SharedSource/ControlLayer/TuningBuffers.h"

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

void BindTuningImages() {
  for (size_t i = 0; i < CommData_RegisteredImages.size(); ++i) {
    TatAreaSet.sAreaSensorTAT[i].pbyRegressionImageStructTopAddress =
        WritableBytesOf(CommData_RegisteredImages[i]).data();
  }
}

void ClearTuningImages(bool also_area) {
  Clear(TatShapeTables);
  if (also_area) Clear(TatAreaSet);
  BindTuningImages();
  Clear(TatAreaStates);
}

void ClearRegisteredImages() {
  Clear(CommData_RegisteredImages);
  Clear(GUIData_RegisteredImageInfo);
  Clear(CommData_RegisteredResults);
  for (size_t i = 0; i < CommData_RegisteredImages.size(); ++i) DataChangeObserver_SetRegisteredImageChanged(i);
  ClearTuningImages(true);
}

void ClearTuningCopies(size_t tool) {
  if (RecordError(!IsVsaSlot(tool))) return;
  Clear(GUIData_TuningImages[tool]);
  Clear(GUIData_TuningImageInfo[tool]);
  Clear(GUIData_TuningAreaInfo[tool]);
  Clear(GUIData_TuningResults[tool]);
}
