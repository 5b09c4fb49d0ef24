// Moves data between the setting files and the data model or the sensor. For the GUI thread only.
//
// Each kind of file can have one file open, for reading or for writing; opening another closes or abandons it. Unless
// said otherwise a failure does the same, so a target is only ever replaced by a file that is complete.
//
// Opening for reading gives FileDamaged, FileFormatUnsupported, or for a file that cannot be opened the kind's own
// code: ImageFileNotRead, TuningFileNotRead, ProgramFileNotRead or ArchiveNotWritten. Then `model_name`, unless it is
// empty, gets the name of the file's model, and the file is held against the sensor as CommDataFileLib_Check... does. A
// part that is needed and missing, or is damaged, gives FilePartMissing. Any other failure gives the system's cause if
// there is one, and otherwise the kind's own code or FileNotWritten.
//
// A path that does not fit is cut for reading, and gives PathTooLong for writing.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "Common/ErrorDef.h"
#include "Common/Records/Monitor.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/ZuFileLib/ZuFile.h"

// Judges a finished file under its temporary name, typically by reading it with a function of this header. Unless it
// succeeds, the file is removed, the old target stays, and closing gives FileNotWritten.
using FileVerifier = std::function<teERROR_CODE(std::u16string_view temporary_path)>;

// The information block of a file written for this sensor, needing no more than the base version.
tsFILE_INFO CommDataFileLib_MakeFileHead(const tsVISIONSENSOR_VERSION& sensor);

// Whether the sensor has the file's camera and lens, firmware new enough for its content, and its image version.
// Image files are spared the firmware check.
teERROR_CODE CommDataFileLib_CheckModel(const tsVISIONSENSOR_VERSION& file, const tsVISIONSENSOR_VERSION& sensor);
teERROR_CODE CommDataFileLib_CheckFirmwareVersion(const tsFILE_INFO& info, const tsVISIONSENSOR_VERSION& sensor);
teERROR_CODE CommDataFileLib_CheckSettingVersion(const tsVISIONSENSOR_VERSION& sensor, const tsFILE_INFO& info);

// Image files are saved, loaded and checked in one call. An unknown CameraKind gives Internal. A failed load leaves the
// image as it was, and a monochrome one fills only its shorter form.
teERROR_CODE CommDataFileLib_SaveImageFile(std::u16string_view path, const tuIMAGE_SET& image, uint8_t camera_kind);
teERROR_CODE CommDataFileLib_LoadImageFile(std::u16string_view path, tuIMAGE_SET& image, uint8_t camera_kind,
                                           std::span<char16_t> model_name, const tsVISIONSENSOR_VERSION& sensor);
teERROR_CODE CommDataFileLib_CheckImageFile(std::u16string_view path, std::span<char16_t> model_name);

// As WriteWindowsBitmap.
teERROR_CODE CommDataFileLib_SaveBitmapFile(const tuIMAGE_SET& image, std::u16string_view path, bool color);

// The tool whose registered images a tuning file holds.
struct TuningFileTool {
  bool operator==(const TuningFileTool&) const = default;

  uint8_t vsa_type;
  uint8_t bank;
  uint8_t tool;
};

// How many of a tool's registered images show good parts, and how many bad ones.
struct TuningImageCounts {
  bool operator==(const TuningImageCounts&) const = default;
  void Add(uint8_t tuning_state) { ++(tuning_state == TuningState::Ng ? ng : ok); }

  uint8_t ok = 0;
  uint8_t ng = 0;
};

struct TuningFileInfo {
  TuningFileTool tool;
  TuningImageCounts counts;
  tsRECT_AREA area;  // That of the first image; zero without one.
};

uint32_t CommDataFileLib_GetZutFileSize(uint8_t vsa_type, uint8_t camera_kind, uint8_t image_count);

// Writing a tuning file, in this order. An area tool's images need their tool block, or give Internal. Abort removes
// the file being written, if there is one.
teERROR_CODE CommDataFileLib_CreateZutFile(std::u16string_view path);
teERROR_CODE CommDataFileLib_BeginZutImages(const TuningFileTool& tool, uint8_t camera_kind);
teERROR_CODE CommDataFileLib_WriteZutImage(const tsTAT_TOOL_INFO_AREA* tool_block, const tuIMAGE_SET& image,
                                           uint8_t tuning_state);
teERROR_CODE CommDataFileLib_EndZutImages();
teERROR_CODE CommDataFileLib_CloseZutFile(const FileVerifier& verify = {});
teERROR_CODE CommDataFileLib_AbortZutFile();

// Reading one. More than TAT_IMAGE_MAX images, or a tool that is no slot, give FilePartMissing. `tool_block` and
// `image` may be null; the block is zeroed when the file has none.
teERROR_CODE CommDataFileLib_OpenZutFile(std::u16string_view path, std::span<char16_t> model_name, uint8_t& image_count,
                                         TuningFileTool& tool);
teERROR_CODE CommDataFileLib_ReadZutImage(size_t index, uint8_t& tuning_state, tsTAT_TOOL_INFO_AREA* tool_block,
                                          tuIMAGE_SET* image);
teERROR_CODE CommDataFileLib_CloseZutFileRead();

// Opens the file, reads all of it and closes it.
teERROR_CODE CommDataFileLib_ReadZutFileInfo(std::u16string_view path, std::span<char16_t> model_name,
                                             TuningFileInfo& info);

// A program file holds the registered images of all tools. Its entries are numbered from 0, tool after tool.
using ImagesPerVsa = std::array<uint8_t, VSA_MAX_NUM>;
using ProgramFileCounts = std::array<TuningImageCounts, VSA_MAX_NUM>;

// The exact size, for the tools of CommData_CurrentBank.
uint32_t CommDataFileLib_GetZumFileSize(uint8_t camera_kind, const ImagesPerVsa& counts);

// Writing a program file. `area` counts only for an area tool; a type that no record may hold gives Internal.
teERROR_CODE CommDataFileLib_CreateZumFile(std::u16string_view path, const ImagesPerVsa& counts);
teERROR_CODE CommDataFileLib_WriteZumImage(const tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE& area, const tuIMAGE_SET& image,
                                           const tsREGRESSION_INFO& info, uint8_t vsa_type, size_t entry);
teERROR_CODE CommDataFileLib_CloseZumFile(const FileVerifier& verify = {});
teERROR_CODE CommDataFileLib_AbortZumFile();

// Reading one. More than TAT_IMAGE_MAX images for a tool, a tool that is no slot, or counts that do not match the
// entries give FilePartMissing. Of `area` and `info` only what the file keeps is written; `image` and `info` may be
// null.
teERROR_CODE CommDataFileLib_OpenZumFile(std::u16string_view path, std::span<char16_t> model_name, ImagesPerVsa& counts,
                                         uint16_t& total);
teERROR_CODE CommDataFileLib_ReadZumImage(size_t entry, tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE& area,
                                          tuIMAGE_SET* image, tsREGRESSION_INFO* info);
teERROR_CODE CommDataFileLib_CloseZumFileRead();

// Opens the file, reads all of it and closes it. An entry among those of another tool gives FilePartMissing.
teERROR_CODE CommDataFileLib_ReadZumFileInfo(std::u16string_view path, std::span<char16_t> model_name,
                                             ProgramFileCounts& counts);

struct BackupDataInfo {
  uint32_t bank_mask;
  uint16_t picture_count;
  uint32_t total_size;
  uint32_t size_without_picture_log;
};

// Asks the sensor what a backup would hold. If it has any bank, this reads bank 0 over CommData_CurrentBank.
teERROR_CODE CommDataFileLib_GetBackupDataInfo(BackupDataInfo& info);

// Writing a backup: Create, the parts, then Finish or Abort. A sensor's code is returned as it is.
teERROR_CODE CommDataFileLib_CreateZuaFile(std::u16string_view path);

// The banks, each fetched from the sensor into CommData_CurrentBank.
teERROR_CODE CommDataFileLib_BeginZuaVsbs();
teERROR_CODE CommDataFileLib_WriteZuaVsbsEntry(int bank);
teERROR_CODE CommDataFileLib_EndZuaVsbs();

// The data model's system setting, its network setting, and its current summary and histogram.
teERROR_CODE CommDataFileLib_WriteZuaVsss();
teERROR_CODE CommDataFileLib_WriteZuaVsns();
teERROR_CODE CommDataFileLib_WriteZuaSmryHsgm();

// The picture log, fetched through the transfer entry of the history. NoLoggedImage leaves the file open.
teERROR_CODE CommDataFileLib_BeginZuaPlog();
teERROR_CODE CommDataFileLib_WriteZuaPlogElement(uint16_t log_number);
teERROR_CODE CommDataFileLib_EndZuaPlog();

// The bank list and the sensor's log, each fetched first.
teERROR_CODE CommDataFileLib_WriteZuaBnkl();
teERROR_CODE CommDataFileLib_WriteZuaVssl();

// The PC's side: its version and its communication log, both as zeros, and the system log's ring.
teERROR_CODE CommDataFileLib_WriteZuaMnv();
teERROR_CODE CommDataFileLib_WriteZuaClog();
teERROR_CODE CommDataFileLib_WriteZuaMsel();

// Both clear `file_open`. The two Verify functions are made to be Finish's verifier: one for a sensor's backup, and one
// for a file that has only the PC's parts.
teERROR_CODE CommDataFileLib_FinishZuaFile(bool& file_open, const FileVerifier& verify = {});
teERROR_CODE CommDataFileLib_AbortZuaFile(bool& file_open);
teERROR_CODE CommDataFileLib_VerifyZuaFile(std::u16string_view path);
teERROR_CODE CommDataFileLib_VerifyMonitorBackup(std::u16string_view path);

// Opens a backup and checks all its parts, the picture log only on request. Unless `reset` is set, a log that an
// earlier open of this path has checked stays readable without a new check, for as long as its header is unchanged.
teERROR_CODE CommDataFileLib_OpenZuaFile(std::u16string_view path, bool reset, bool with_picture_log,
                                         std::span<char16_t> model_name = {});
teERROR_CODE CommDataFileLib_OpenZuaFileForBankCopy(std::u16string_view path, std::span<char16_t> model_name);

// Opens a backup of any model for its model record alone; no part can be read. The caller closes it.
teERROR_CODE CommDataFileLib_ReadSimulatorSetting(std::u16string_view path, tsVISIONSENSOR_VERSION& model);

// Succeeds when no file is open.
teERROR_CODE CommDataFileLib_CloseZuaFile();

// Of the open backup: one bit for each bank that it has, and the length of its picture log if that is readable.
uint32_t CommDataFileLib_GetBankMask();
uint16_t CommDataFileLib_GetPictureLogCount();

// FilePartMissing unless the system setting, the network setting and every bank have exactly their record's size.
teERROR_CODE CommDataFileLib_CheckZuaForRestore();

// FilePartMissing unless the file, opened with its picture log, also has what the simulator takes besides: the bank
// list, and no more pictures than its log holds.
teERROR_CODE CommDataFileLib_CheckZuaForSimulator();

// Each fills its destination, with zeros behind a record that is stored short. Features that the file's version lacks
// are taken out of system settings and banks.
teERROR_CODE CommDataFileLib_ReadZuaVsss(tsVISIONSENSOR_SYSTEM_SETTING& setting);
teERROR_CODE CommDataFileLib_ReadRecoverInfo(tsMACHINE_NAME& sensor_name);
teERROR_CODE CommDataFileLib_ReadZuaVsns(tsNETWORK_SETTING& setting);
teERROR_CODE CommDataFileLib_ReadZuaBnkl(BankList& list);

// The same, but what the file lacks succeeds and leaves the destination as it was.
teERROR_CODE CommDataFileLib_ReadZuaSmry(tsSUMMARY& summary);
teERROR_CODE CommDataFileLib_ReadZuaHsgm(tsHISTOGRAM& histogram);
teERROR_CODE CommDataFileLib_CopyZuaBank(tsBANK_SETTING_ALL& destination, int bank);
teERROR_CODE CommDataFileLib_ReadMasterImage(int bank, tsMASTER_IMAGE& destination);

// An image of the picture log. One that the log lacks gives NoLoggedImage and leaves the file open. The second form
// fills an entry of CommData_HistoryImages and marks it as changed; it never closes the file.
teERROR_CODE CommDataFileLib_ReadZuaPlogElement(tuLOGGED_IMAGE& destination, size_t index);
teERROR_CODE CommDataFileLib_ReadPictureLogImage(size_t index, size_t history_entry);

enum class RestoreStep { OpenOnly = 0, ToSensor = 1, ToSimulator = 2 };

// Sends the file's system setting by way of the data model. A sensor keeps its I/O type and its name unless `take_all`.
teERROR_CODE CommDataFileLib_RestoreZuaVsss(RestoreStep step, bool take_all);

// Sends the file's bank by way of CommData_CurrentBank, or deletes the sensor's when the file has none.
teERROR_CODE CommDataFileLib_RestoreZuaVsbsEntry(int bank);
