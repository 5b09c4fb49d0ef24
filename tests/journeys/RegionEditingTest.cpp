// Editing the regions of a taught simulated sensor through the exports of the built library, as a front end does.

#include <gtest/gtest.h>

#include <cstdint>

#include "Common/Result.h"
#include "SharedSource/ControlLayer/DrawMode.h"
#include "tests/journeys/SampleSession.h"

namespace {

constexpr uint32_t kMaximize = 0, kRestore = 1;
constexpr int kShapeTool = 1;

class RegionEditing : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(samples::WriteFiles(TempFolder(), CameraKind::Color), teERROR_CODE::None);
    session.Connect(u"blank.zua");
    session.Teach(CameraKind::Color);
    session.Do("qtxSetActiveVsaNumber", kShapeTool);
  }

  // Whatever the area was, it is maximal once and restored once. The second value changes nothing.
  void ExpectEachAdjustmentOnce(const std::string& function, uint32_t second) {
    SCOPED_TRACE(function + " with " + std::to_string(second));
    const auto adjust = [&](uint32_t adjustment) { return session.Call<Result>(function, adjustment, second); };
    const Result first = adjust(kRestore);
    EXPECT_TRUE(first == Result::Ok || first == Result::NothingChanged);
    EXPECT_EQ(adjust(kRestore), Result::NothingChanged);
    EXPECT_EQ(adjust(kMaximize), Result::Ok);
    EXPECT_EQ(adjust(kMaximize), Result::NothingChanged);
    EXPECT_EQ(adjust(kRestore), Result::Ok);
  }

  SampleSession session;
};

TEST_F(RegionEditing, TheAreaAdjustmentsTakeAnySecondValue) {
  for (const uint32_t second : {uint32_t{0}, uint32_t{1}, UINT32_MAX}) {
    session.Do("qtxSetDrawMode", DrawMode::EditVsa);
    ExpectEachAdjustmentOnce("qtxAdjustSearchArea__SWIG_0", second);
    session.Do("qtxSetDrawMode", DrawMode::EditPictureSize);
    ExpectEachAdjustmentOnce("qtxAdjustPictureSizeArea__SWIG_0", second);
  }
  session.ExpectNoErrors();
}

}  // namespace
