// A sensor's network setting in the form that the front end reads.

#pragma once

#include "Common/Bytes.h"
#include "Common/Records/Network.h"

inline tsCAMERA_NETWORK_SETTING FrontEndFormOf(const tsNETWORK_SETTING& network) {
  tsCAMERA_NETWORK_SETTING form = {.bEnable = network.byEnable != 0, .wPortNo = network.wPortNo};
  Copy(form.sSetting.abyIP, network.abyIp);
  Copy(form.sSetting.abyMask, network.abySubnetMask);
  Copy(form.sSetting.abyGateway, network.abyDefaultGateway);
  return form;
}
