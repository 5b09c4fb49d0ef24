// The far end of the wire that run-isolated lays: devices that answer searches and address settings, and ask for an
// address. It spells the datagrams out by itself, so as to share no mistake with the library.

#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Common/Records/Network.h"
#include "Platform/Sockets.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Sensor/BootRequest.h"

// The address beside this PC's is on the far side, but answers no ping.
inline constexpr tsNET_SETTING kPc = {{192, 168, 0, 10}, {255, 255, 255, 0}, {}};
inline constexpr tsNETWORK_ADDR kQuietAddress = {{192, 168, 0, 11}};

// The one beside this PC's answers.
inline constexpr tsNET_SETTING kOtherPc = {{192, 168, 0, 20}, {255, 255, 255, 0}, {}};
inline constexpr tsNETWORK_ADDR kTakenAddress = {{192, 168, 0, 21}};

constexpr MacBytes SensorMac(uint8_t number) { return {0x02, 0x5A, 0x55, 0, 0, number}; }

// Of a "ZU-500" with the default port.
Datagram SearchReply(const MacBytes& mac, const tsNETWORK_ADDR& address = {{10, 0, 0, 5}}, uint8_t protocol = 0,
                     uint8_t ftp = 0);
Datagram AddressReply(Datagram request, uint8_t status = 0);
Datagram SensorBootRequest(const MacBytes& mac, const Datagram& more_options = {});

class FarSide {
 public:
  struct Behaviour {
    std::vector<Datagram> search_replies;
    std::vector<Datagram> boot_requests;  // Repeated ten times a second.
    std::function<Datagram(const Datagram&)> answer_address_setting = [](const Datagram& request) {
      return AddressReply(request);
    };
  };

  struct Heard {
    std::vector<Datagram> searches;
    std::vector<Datagram> address_settings;
    std::vector<Datagram> boot_replies;
  };

  FarSide();
  ~FarSide();

  // Also forgets what has been heard.
  void Play(Behaviour behaviour);
  Heard heard() const;

 private:
  void Run();
  void Answer(const Datagram& request, uint16_t port);

  const std::unique_ptr<platform::UdpSocket> command_socket_;
  const std::unique_ptr<platform::UdpSocket> bootp_socket_;

  mutable std::mutex mutex_;
  Behaviour behaviour_;
  Heard heard_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

// The library works on the near end of the wire, as kPc.
class NetworkTest : public ControlTest {
 protected:
  NetworkTest();

  // The parameters of the next such notice; (-1, -1) when none comes.
  NoticeParameters Next(Notice notice);

  FarSide far_side;
};
