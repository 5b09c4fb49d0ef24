/*
 * Checks the two halves of the command layer: building a request frame from the CommData records,
 * and storing a reply's payload in them. Both halves share the data descriptors, because a size
 * received with a record decides how much of it is sent back later. The replies are made of blocks
 * whose heads may contradict their data, and a reply that fails must leave records and descriptors
 * as they were. Monitoring data goes to idle buffers first and shows only after a flip.
 */
#include "SharedSource/DataIO/Link/CmdHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataDescriptors.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/support/RawBytes.h"
#include "tests/support/RecordedErrors.h"
#include "tests/support/Sensor/SensorMessages.h"

namespace {

using raw::Bytes;
using raw::Join;
using Command = teCOMMAND_CODE;
using DataId = teCOMM_DATA_ID;
using testing::Each;

// The count and size go into the head as given, whatever the length of the data, so a test can
// make the head lie.
Bytes Block(int id, uint16_t count, int32_t size, const Bytes& data) {
  SensorReply reply;
  reply.AddBlock(static_cast<DataId>(id), count, size, data);
  return reply.payload;
}

Bytes FilledBlock(int id, int32_t size, uint8_t fill) { return Block(id, 1, size, Bytes(size, fill)); }

// The first reply byte means something else for each command: a mask of parts for monitoring, a
// percentage for the white balance.
bool Dispatch(const tsCOMMAND_REQUEST& request, const Bytes& payload, uint8_t first_reply_byte = 0) {
  return CmdHandler_DispatchResponse(request, CommandParameters().SetByte(0, first_reply_byte), payload);
}

std::optional<size_t> Build(Bytes& frame, const tsCOMMAND_REQUEST& request) {
  // The filling shows up any byte that the builder should have zeroed but left alone.
  frame.assign(kMaxFrameSize, 0xCC);
  return CmdHandler_BuildRequestFrame(FrameBuffer{frame}, request);
}

TEST(RequestFrame, HasTheHeaderAZeroHeadAndTheData) {
  CommData_BankList[3].sBankName.awcBankName[0] = u'Ω';
  Bytes frame;
  ASSERT_EQ(Build(frame, {Command::ChangeBankName, CommandParameters().SetByte(0, 3).SetDword(3, 0x01020304)}), 72u);
  Bytes expected(72);
  // The frame is a head of 40 bytes and a name of 32. Offset 2 holds 72 - 12 = 60, so the count
  // starts after the first 12 bytes. Parameter cells start at 8 with four bytes each: cell 3 is at
  // 8 + 3 * 4 = 20, low byte first. The name begins at 40 with U+03A9.
  for (const auto& [offset, value] : {std::pair{0, 0x4B},
                                      {1, 0x11},
                                      {2, 60},
                                      {4, 40},
                                      {8, 3},
                                      {20, 4},
                                      {21, 3},
                                      {22, 2},
                                      {23, 1},
                                      {40, 0xA9},
                                      {41, 0x03}}) {
    expected[offset] = value;
  }
  frame.resize(72);
  EXPECT_EQ(frame, expected);
}

TEST(RequestFrame, IsRefusedWhenItWouldReachBeyondItsRecord) {
  // One byte more than the 272 that this record is sent with in the next test.
  CommData_GetDataDescriptor(DataId::SystemSetting)->lLength = 273;
  const tsCOMMAND_REQUEST requests[] = {
      {Command::SetVisionsensorSystemSetting},
      {Command::ChangeBankName, CommandParameters().SetByte(0, 32)},
      {Command::SetVsaSetting, CommandParameters().SetByte(0, 17)},
      {Command::ReqRegression, CommandParameters().SetWord(1, 24)},
      {Command::ReqRegression, CommandParameters().SetByte(0, 1)},
      {Command::SendUpdateData, CommandParameters().SetDword(2, 204801)},
      {Command::ExchangeRawData, CommandParameters().SetDword(2, 1)},
  };
  RecordedErrors errors;
  Bytes frame;
  for (const tsCOMMAND_REQUEST& request : requests) {
    EXPECT_FALSE(Build(frame, request)) << static_cast<int>(request.command);
    // Take() must find exactly one new error for each refusal.
    EXPECT_EQ(errors.Take(), 1);
  }
}

TEST(Response, SetsTheSizeThatIsSentBackOnlyWithTheExpectedDataId) {
  const tsCOMMAND_REQUEST read = {Command::GetBankSetting, {}, WritableBytesOf(CommData_CurrentBank)};
  Bytes frame;
  ASSERT_TRUE(Dispatch(read, FilledBlock(12, 500, 1)));
  // The block with id 12 was accepted but does not belong to this command, so the bank setting
  // keeps its full size.
  EXPECT_EQ(Build(frame, {Command::SetBankSetting}), 40u + 298376);
  EXPECT_EQ(Build(frame, {Command::SetVisionsensorSystemSetting}), 40u + 272);
  ASSERT_TRUE(Dispatch(read, FilledBlock(10, 1000, 1)));
  EXPECT_EQ(Build(frame, {Command::SetBankSetting}), 40u + 1000);
}

TEST(Response, IsBadAndStoresNothingWhenItsHeadLies) {
  // In the last row 4 * 0x40000008 is 0x100000020, which would shrink to a fitting 32 in 32 bits.
  // In the row before it the product is 0, so the negative size has to be refused by itself.
  const std::pair<const char*, Bytes> cases[] = {
      {"cut head", Bytes(7, 1)},
      {"beyond the payload", Block(13, 1, 32, Bytes(31, 1))},
      {"beyond the record", FilledBlock(13, 33, 1)},
      {"too many elements", Block(13, 2, 32, Bytes(64, 1))},
      {"negative", Block(13, 1, -1, Bytes(32, 1))},
      {"negative, times none", Block(13, 0, -1, Bytes(32, 1))},
      {"wraps in 32 bits", Block(13, 4, 0x40000008, Bytes(32, 1))},
  };
  for (const auto& [name, payload] : cases) {
    SCOPED_TRACE(name);
    Bytes record(32);
    EXPECT_FALSE(Dispatch({Command::GetNetworkSetting, {}, record}, payload));
    EXPECT_THAT(record, Each(0));
    // A size taken over from a bad head would spoil the next request that sends this record.
    EXPECT_TRUE(SameBytes(*CommData_GetDataDescriptor(DataId::NetworkSetting), tsSTRUCT_SIZE{13, 1, 32}));
  }
}

TEST(Response, OfOneOutlineIgnoresItsHeadButMustBeWhole) {
  // One outline is 20006 bytes; the whole record holds 17 of them, 340102 bytes.
  Bytes outline(20006);
  const tsCOMMAND_REQUEST request = {Command::GetOutlineInfo, {}, outline};
  EXPECT_FALSE(Dispatch(request, FilledBlock(7, 20005, 1)));
  // The reply claims to hold all outlines.
  EXPECT_TRUE(Dispatch(request, FilledBlock(7, 340102, 2), 1));
  EXPECT_THAT(outline, Each(2));
  EXPECT_TRUE(Dispatch(request, FilledBlock(7, 20006, 3)));
  // Reading a single outline must not shrink the size of the whole record.
  EXPECT_EQ(CommData_GetDataDescriptor(DataId::OutlineInfo)->lLength, 340102);
}

TEST(Response, HoldsTheWhiteBalanceOnlyAtTheEnd) {
  Bytes balance(16);
  const tsCOMMAND_REQUEST request = {Command::GetWhiteBalanceProgress, {}, balance};
  EXPECT_TRUE(Dispatch(request, FilledBlock(24, 16, 9), 99));
  EXPECT_THAT(balance, Each(0));
  EXPECT_TRUE(Dispatch(request, FilledBlock(24, 16, 9), 100));
  EXPECT_THAT(balance, Each(9));
}

TEST(MonitoringReply, ShowsOnlyAfterTheFlip) {
  MonitorData& monitor = CommData_MonitorData;
  // Looks at the last byte of each record, which is right only if the record was copied to its
  // end.
  const auto current = [&] {
    return Bytes{BytesOf(monitor.state.Current()).back(), BytesOf(monitor.image.Current()).back(),
                 BytesOf(monitor.running_info.Current()).back(), BytesOf(monitor.summary.Current()).back(),
                 BytesOf(monitor.histogram.Current()).back()};
  };
  const Bytes all = Join({FilledBlock(2, 44, 1), FilledBlock(3, 230408, 2), FilledBlock(4, 9232, 3),
                          FilledBlock(5, 524, 4), FilledBlock(6, 6936, 5)});
  ASSERT_TRUE(Dispatch({Command::GetVisionSensorData}, all, 0x1F));
  EXPECT_THAT(current(), Each(0));
  TcpCommTask_FlipMonitorBuffers(0x1F);
  EXPECT_EQ(current(), (Bytes{1, 2, 3, 4, 5}));

  // The state is there even when its bit is not.
  ASSERT_TRUE(Dispatch({Command::GetVisionSensorData}, Join({FilledBlock(2, 44, 6), FilledBlock(5, 524, 7)}), 0x08));
  // 0x0A flips the state and the summary alone; the other three go on showing their old data.
  TcpCommTask_FlipMonitorBuffers(0x0A);
  EXPECT_EQ(current(), (Bytes{6, 2, 3, 7, 5}));
}

TEST(MonitoringReply, IsStoredWholeOrNotAtAll) {
  const Bytes start = Join({FilledBlock(2, 44, 1), FilledBlock(3, 76808, 2)});
  // Nothing at all, a part missing, and a last block one byte too long. The earlier blocks are
  // sound, so this shows that they are not kept when a later one fails, not even the smaller image
  // size.
  for (const Bytes& payload : {Bytes(), start, Join({start, FilledBlock(4, 9233, 3)})}) {
    EXPECT_FALSE(Dispatch({Command::GetVisionSensorData}, payload, 0x07));
    EXPECT_EQ(CommData_MonitorData.state.Idle().byVisionSensorState, 0);
    EXPECT_EQ(CommData_GetDataDescriptor(DataId::ImageSet)->lLength, 230408);
  }
}

}  // namespace
