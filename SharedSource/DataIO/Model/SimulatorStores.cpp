/*
 * Defines the stores of a simulator session; static storage zeroes them, so the log and undo slots
 * start unused.
 */
#include "SharedSource/DataIO/Model/SimulatorStores.h"

SimulatorLog GUIData_SimulatorLog;
std::array<tsSIMULATOR_LOG_UNDO, kSimulatorLogUndoCount> GUIData_SimulatorLogUndo;
SimulatorResultBank GUIData_SimulatorResultBank;
tsVISIONSENSOR_SYSTEM_SETTING GUIData_SimulatorSystemSetting;
std::array<tsBANK_SETTING_ALL, BANK_MAX_NUM> GUIData_SimulatorBanks;
bool GUIData_PictureLogChanged;
