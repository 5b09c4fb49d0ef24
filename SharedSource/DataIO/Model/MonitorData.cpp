#include "SharedSource/DataIO/Model/MonitorData.h"

#include <type_traits>

#include "Common/Bytes.h"

static_assert(std::is_trivial_v<MonitorData>);

MonitorData CommData_MonitorData;

namespace {

template <typename Action>
void ForEachBuffer(MonitorData& data, uint32_t kinds, Action action) {
  if (kinds & MonitorMask::Image) action(data.image);
  if (kinds & MonitorMask::State) action(data.state);
  if (kinds & MonitorMask::RunningInfo) action(data.running_info);
  if (kinds & MonitorMask::Summary) action(data.summary);
  if (kinds & MonitorMask::Histogram) action(data.histogram);
}

}  // namespace

void MonitorData::Flip(uint32_t kinds) {
  ForEachBuffer(*this, kinds, [](auto& buffer) { buffer.Flip(); });
}

void MonitorData::ResetSelectors() {
  ForEachBuffer(*this, MonitorMask::All, [](auto& buffer) { buffer.ResetSelector(); });
}

void MonitorData::ClearHalves() {
  ForEachBuffer(*this, MonitorMask::All, [](auto& buffer) {
    Clear(buffer.Current());
    Clear(buffer.Idle());
  });
}
