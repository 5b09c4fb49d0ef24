// A fixture for the layers below the controller: the link's thread runs and is connected to a test sensor.

#pragma once

#include <gtest/gtest.h>

#include "Common/Notice.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "tests/support/Sensor/TestSensor.h"
#include "tests/support/TestWindow.h"

class ConnectedLink : public testing::Test {
 protected:
  void SetUp() override {
    TcpCommTask_Start();
    ASSERT_TRUE(Connect());
  }

  // The thread must have posted its last notice before the window goes.
  void TearDown() override {
    if (TcpCommTask_RequestDisconnect() != teERROR_CODE::None) return;
    sensor.DropConnection();
    EXPECT_TRUE(window.RunUntilMessage(Notice::TcpClosed));
  }

  bool Connect() {
    TcpCommTask_RequestConnect(sensor.Target());
    return window.RunUntilMessage(Notice::TcpOpened).has_value();
  }

  // Keeps the thread busy, so that requests stay in the queue until sensor.Release().
  void Occupy() {
    const teCOMMAND_CODE command = teCOMMAND_CODE::SendTrigger;
    const int earlier = sensor.Count(command);
    sensor.Once(command, script::Deliver(Delivery::Stall));
    ASSERT_EQ(TcpCommTask_AppendRequest({command}), teERROR_CODE::None);
    ASSERT_TRUE(sensor.WaitForRequests(command, earlier + 1));
  }

  bool AwaitReplies(size_t total) {
    return window.RunUntil([&] { return window.Received(Notice::ReplyArrived).size() >= total; });
  }

  TestWindow window;
  TestSensor sensor;
};
