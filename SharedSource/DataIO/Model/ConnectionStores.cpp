#include "SharedSource/DataIO/Model/ConnectionStores.h"

tsCONNECT_INFO GUIData_ConnectInfo;
FoundSensors<kMaxSearchResults> GUIData_SearchResult;
FoundSensors<kMaxBootpResults> GUIData_BootpResult;
NetworkTrace ConnectTrace;
