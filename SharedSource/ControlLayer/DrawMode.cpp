#include "SharedSource/ControlLayer/DrawMode.h"

#include <algorithm>
#include <iterator>

namespace {

enum Flag : uint32_t {
  kPositionTool = 1 << 0,
  kActiveTool = 1 << 1,
  kOtherTools = 1 << 2,
  kResults = 1 << 3,
  kAsMaster = 1 << 4,
  kRegionHandles = 1 << 5,
  kDetectHandles = 1 << 6,
  kSearchHandles = 1 << 7,
  kPictureSize = 1 << 8,
  kGrey = 1 << 9,
  kLightEdited = 1 << 10,
  kLightShown = 1 << 11,
  kLightHandles = 1 << 12,
  kLiveLight = 1 << 13,
  kHistoryPick = 1 << 14,
  kSettings = 1 << 15,
  kOverlay = 1 << 16,
  kStoredResults = 1 << 17,
  kStoredSize = 1 << 18,
  kSelects = 1 << 19,
};

constexpr uint32_t kOneTool = kPositionTool | kActiveTool | kLightShown;
constexpr uint32_t kAllTools = kPositionTool | kOtherTools | kLightShown;
constexpr uint32_t kStored = kStoredResults | kStoredSize;

struct ModeRow {
  DrawMode mode;
  DisplaySource source;
  uint32_t flags;
};

using Source = DisplaySource;

constexpr ModeRow kModes[] = {
    {DrawMode::Blank, Source::None, kAsMaster},
    {DrawMode::Run, Source::LiveImage, kAllTools | kResults | kSelects},
    {DrawMode::RunWithOverlay, Source::LiveImage, kAllTools | kResults | kOverlay | kSelects},
    {DrawMode::MasterWithLightAdjust, Source::MasterImage, kAsMaster | kLightShown},
    {DrawMode::Master, Source::MasterImage, kAsMaster},
    {DrawMode::AdjustLive, Source::LiveImage, kOneTool | kResults | kOverlay | kSelects},
    {DrawMode::HistoryWithOverlay, Source::HistoryImage, kAllTools | kResults | kHistoryPick | kOverlay | kSelects},
    {DrawMode::HistoryImage, Source::HistoryImage, kSelects},
    {DrawMode::HistoryResults, Source::HistoryImage, kAllTools | kResults | kHistoryPick | kSelects},
    {DrawMode::RegisteredResult, Source::RegisteredImage, kOneTool | kResults | kStored | kSelects},
    {DrawMode::RegressionImage, Source::RegressionImage, kStoredSize},
    {DrawMode::RegressionPreview, Source::RegressionImage, kStoredSize},
    {DrawMode::AdjustMaster, Source::MasterImage, kOneTool | kResults | kAsMaster | kSelects},
    {DrawMode::HistoryReview, Source::HistoryImage, kAllTools | kResults | kHistoryPick | kSelects},
    {DrawMode::Live, Source::LiveImage, 0},
    {DrawMode::LiveAsMaster, Source::LiveImage, kAsMaster},
    {DrawMode::SelectVsa, Source::MasterImage, kAllTools | kAsMaster | kSelects},
    {DrawMode::EditVsa, Source::MasterImage, kAllTools | kAsMaster | kRegionHandles | kDetectHandles | kSearchHandles},
    {DrawMode::DetectOnMaster, Source::MasterImage, kAllTools | kAsMaster | kDetectHandles},
    {DrawMode::DetectOnLive, Source::LiveImage, kActiveTool | kAsMaster | kLightShown},
    {DrawMode::DetectOnRegression, Source::RegressionImage, kOneTool | kDetectHandles | kStored},
    {DrawMode::EditPictureSize, Source::LiveImage, kPictureSize},
    {DrawMode::LiveGrey, Source::LiveImage, kGrey},
    {DrawMode::TestLive, Source::LiveImage, kOneTool | kResults | kOverlay},
    {DrawMode::HistoryPick, Source::HistoryImage, kHistoryPick},
    {DrawMode::HistoryPreview, Source::HistoryImage, 0},
    {DrawMode::HistoryPickPreview, Source::HistoryImage, kHistoryPick},
    {DrawMode::ShowLightAdjust, Source::MasterImage, kAsMaster | kGrey | kLightEdited},
    {DrawMode::EditLightAdjust, Source::MasterImage, kAsMaster | kGrey | kLightEdited | kLightHandles},
    {DrawMode::LiveLightAdjust, Source::LiveImage, kGrey | kLightEdited | kLiveLight},
    {DrawMode::LiveSettings, Source::LiveImage, kSettings},
    {DrawMode::BankOverview, Source::MasterImage, kAllTools | kAsMaster | kSelects},
    {DrawMode::PictureSizeOnly, Source::None, kPictureSize},
    {DrawMode::HistoryAsMaster, Source::HistoryImage, kAsMaster},
    {DrawMode::MasterOverview, Source::MasterImage, kAsMaster | kSelects},
    {DrawMode::CachedBank, Source::CachedBankMaster, kAllTools | kAsMaster | kSelects},
    {DrawMode::TuningOverview, Source::RegressionImage, kAllTools | kResults | kSelects},
    {DrawMode::SimulatorLog, Source::RegressionImage, kAllTools | kResults | kStored | kSelects},
    {DrawMode::DetectOnSimulatorLog, Source::RegressionImage, kAllTools | kResults | kDetectHandles | kStored},
};

constexpr const ModeRow& RowOf(DrawMode mode) { return kModes[static_cast<size_t>(mode)]; }

static_assert(std::size(kModes) == static_cast<size_t>(DrawMode::Last) + 1 &&
              std::ranges::all_of(kModes, [](const ModeRow& row) { return &RowOf(row.mode) == &row; }));

void SetOptionalFlags(uint32_t flags, tsVIEW_STATE& view) {
  view.region_handles = flags & kRegionHandles;
  view.detect_handles = flags & kDetectHandles;
  view.search_handles = flags & kSearchHandles;
  view.picture_size_editing = flags & kPictureSize;
  view.grey_image = flags & kGrey;
  view.light_adjust_frame = flags & kLightEdited  ? LightAdjustFrame::Editing
                            : flags & kLightShown ? LightAdjustFrame::Display
                                                  : LightAdjustFrame::None;
  view.light_adjust_handles = flags & kLightHandles;
  view.live_light_adjust = flags & kLiveLight;
  view.history_selection = flags & kHistoryPick;
  view.settings_view = flags & kSettings;
  view.shape_overlay = flags & kOverlay;
  view.stored_results = flags & kStoredResults;
  view.stored_picture_size = flags & kStoredSize;
}

}  // namespace

void ClearModeFlags(tsVIEW_STATE& view) {
  SetOptionalFlags(0, view);
  view.mask_display = false;
  view.mask_editing = false;
  view.handle_owner = HandleOwner::None;
  view.handle_id = HandleId::None;
}

void ApplyModeFlags(DrawMode mode, tsVIEW_STATE& view) {
  const uint32_t flags = RowOf(mode).flags;
  view.source = RowOf(mode).source;
  view.regions_shown = flags & kPositionTool;
  view.region_scope = flags & kOtherTools   ? RegionScope::AllVsas
                      : flags & kActiveTool ? RegionScope::ActiveVsa
                                            : RegionScope::None;
  view.result_colors = flags & kResults;
  view.master_image = flags & kAsMaster;
  SetOptionalFlags(flags, view);

  // Handles are hidden while one of them is held.
  if (mode == DrawMode::PictureSizeOnly) view.handle_owner = HandleOwner::PictureSizeArea;
}

bool SelectsVsas(DrawMode mode) { return RowOf(mode).flags & kSelects; }
