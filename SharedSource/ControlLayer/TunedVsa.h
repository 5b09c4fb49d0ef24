// The tool that auto tuning works on, which qtxSetRegressionImageActiveVsaNumber chooses, and the copy of its tuning
// data that the user can go back to.

#pragma once

#include <cstdint>
#include <optional>

#include "Common/ErrorDef.h"
#include "Common/Records/Tuning.h"
#include "Common/Records/Values.h"

// What the front end says that an image shows. Only area tuning tells the last two from a plain NG image.
namespace ImageJudgement {
inline constexpr uint32_t Ok = 1;
inline constexpr uint32_t Ng = 2;
inline constexpr uint32_t FirstKindOfNg = 3;
inline constexpr uint32_t SecondKindOfNg = 4;
}  // namespace ImageJudgement

// Its index, or kNoVsa.
uint8_t TunedVsa();

// The VsaType of a tool of the running bank; VsaType::None, and no error, for an index such as kNoVsa.
uint8_t TypeOfVsa(uint8_t tool);

constexpr bool IsTunableVsa(uint8_t type) { return type == VsaType::Shape || IsAreaVsa(type); }

// The settings of a shape tool that tuning chooses.
tsSHAPE_AUTOTUNING_CONFIG ShapeConfigOf(const tsBANK_SETTING_VSA& tool);

// Sends the whole record of a tool of the running bank.
teERROR_CODE SendWholeVsa(uint8_t tool);

// Copies the tool's record, TatAreaSet and the images' results into TatBackup. Without a tool there is no backup.
void TakeTuningBackup(uint8_t tool);
bool HasTuningBackup(uint8_t tool);

// Puts a backup that exists back, and sends the tool.
teERROR_CODE RestoreTuningBackup();

// A tuning run takes the other tools out of the running bank in the sensor, and only its finish brings them back, from
// the bank that the sensor has stored. So that bank must go on running, and must be neither stored, copied nor written
// over, from the start of the run, through its steps and their cancels, until a finish has brought it back. The sensor
// can still switch banks by its own inputs: the run then waits, taking no step and no finish in another bank's name,
// until a switch back to its bank, the one switch that it allows. A sensor keeps the bank so across a lost link: the
// run stays open on the next connection to the same sensor, and waits while another sensor or a simulator is
// connected, whatever runs there. A simulator's banks end with its connection, and so does its run.
// Each for the sensor that is connected.
void OpenTuningRun();
void CloseTuningRun();
void CloseTuningRunOnSimulator();
// False while nothing is connected.
bool IsTuningRunOpen();
// The bank where the open run began; none while no run is open.
std::optional<uint8_t> TuningRunBank();
// Whether a run is open and the sensor runs another bank than the run's.
bool IsTuningRunAway();
