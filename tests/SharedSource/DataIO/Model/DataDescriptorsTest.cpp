#include "SharedSource/DataIO/Model/DataDescriptors.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/RecordedErrors.h"

namespace {

TEST(DataDescriptors, StartAsTheHeadsThatTheSensorSends) {
  using Heads = std::vector<std::tuple<int, int, int>>;
  const Heads expected = {{0, 1, 196},   {1, 1, 2760},  {2, 1, 44},      {3, 1, 230408},  {4, 1, 9232},    {5, 1, 524},
                          {6, 1, 6936},  {9, 32, 9728}, {7, 1, 340102},  {8, 1, 28800},   {10, 1, 298376}, {12, 1, 272},
                          {13, 1, 32},   {14, 256, 8},  {22, 1, 2048},   {15, 1, 239676}, {16, 1, 230440}, {17, 1, 76},
                          {18, 1, 9264}, {20, 1, 58},   {21, 1, 327680}, {23, 1, 3448}};
  Heads heads;
  for (const tsSTRUCT_SIZE& head : CommData_DataDescriptors) {
    heads.emplace_back(head.wKind, head.wElementNum, head.lLength);
  }
  EXPECT_EQ(heads, expected);
}

TEST(DataDescriptors, AreFoundWhateverAReplyLeftInThem) {
  CommData_DataDescriptors[0].wKind = 9;
  CommData_DataDescriptors[7].wKind = 77;
  EXPECT_EQ(CommData_GetDataDescriptor(teCOMM_DATA_ID::BankList), &CommData_DataDescriptors[7]);

  RecordedErrors errors;
  EXPECT_EQ(CommData_GetDataDescriptor(teCOMM_DATA_ID::None), nullptr);
  EXPECT_EQ(errors.Take(), 1);
}

TEST(DataDescriptors, ImageSizesFollowTheSensorsColourKind) {
  for (const auto& [kind, image, logged_image] : {std::tuple{0, 76'808, 86'076}, std::tuple{1, 230'408, 239'676}}) {
    CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind = static_cast<uint8_t>(kind);
    CommData_SetImageSizesForSensor();
    EXPECT_EQ(CommData_DataDescriptors[3].lLength, image);
    EXPECT_EQ(CommData_DataDescriptors[15].lLength, logged_image);
  }
}

}  // namespace
