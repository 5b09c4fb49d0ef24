// The constants, and the records with a getter and a setter for each member that the front end knows. The hidden bytes
// are still part of their record, and go along whenever it is copied.

// Records, views and members that only the library reads.
%ignore tsVSA_HISTOGRAM;
%ignore tsVSA_SUMMARY;
%ignore tsHISTOGRAM::asVsaHistogram;
%ignore tsPCAP_PACKET_HEADER::dwMicroseconds;
%ignore tsPCAP_PACKET_HEADER::dwSeconds;
%ignore tsSENSOROPERATIONSETTINGDETAIL::sArea;
%ignore tsSENSOROPERATIONSETTINGDETAIL::sCount;
%ignore tsSENSOROPERATIONSETTINGDETAIL::sShape;
%ignore tsSENSOROPERATIONSETTING::sDetail;
%ignore tsSENSORREGISTERSETTING::sArea;
%ignore tsSENSORREGISTERSETTING::sDetail;
%ignore tsSENSORREGISTERSETTING::sShape;
%ignore tsSENSORRESULT::sArea;
%ignore tsSENSORRESULT::sCount;
%ignore tsSENSORRESULT::sDetail;
%ignore tsSENSORRESULT::sShape;
%ignore tsSENSOR_SETTING::sColorArea;
%ignore tsSENSOR_SETTING::sCount;
%ignore tsSENSOR_SETTING::sMonoArea;
%ignore tsSENSOR_SETTING::sPositionAdjust;
%ignore tsSENSOR_SETTING::sReserved;
%ignore tsSENSOR_SETTING::sShape;
%ignore tsSUMMARY::asVsaSummary;
%ignore tsVECTORAREAITEM::sCircle;
%ignore tsVECTORAREAITEM::sEllipse;
%ignore tsVECTORAREAITEM::sRectangle;
%ignore tsVISIONSENSOR_STATE::adwErrorBits;
%ignore tsVISIONSENSOR_STATE::wInputState;
%ignore tsVISIONSENSOR_STATE::wOutputState;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::acPassword;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::byCommonAutoFocus;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::byExternalBankSwitch;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::byInternalBankNo;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::byPasswordEnable;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::byPictureLogCondition;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::bySaveMaster;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::sMachineName;
%ignore tsVISIONSENSOR_UPDATEDATA_HEADER_BININFO::sSettingVersion;

// Gaps that the front end has no name for.
%ignore tsAREASENSOR_TUNING_SETTING::byPadding;
%ignore tsCAMERA_NETWORK_SETTING::abyPadding;
%ignore tsCAMERA_SEARCH_RSP::abyReserved;
%ignore tsFTP_SETTING_CONNECTION::abyPadding;
%ignore tsFTP_SETTING_TRANSFER::abyPadding;
%ignore tsLIGHTADJUSTPARAM::byPadding;
%ignore tsMONITOR_VERSION::abyReserved;
%ignore tsNEXTFOCUSREQUEST::abyPadding;
%ignore tsOUTPUT_SETTING::abyPadding;
%ignore tsREGRESSION_AREA_SENSOR_INFO::abyPadding;
%ignore tsREGRESSION_AREA_SENSOR_INFO::byPadding;
%ignore tsSECURITY_SETTING::abyPadding;
%ignore tsTAT_TOOL_INFO_AREA::abyPadding;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::abyBankReserved;
%ignore tsVISIONSENSOR_SYSTEM_SETTING::abyUtilityReserved;

// SWIG does not follow an #include, so each header comes after those that it uses.
%export_header("Common/Records/Constants.h")
%export_header("Common/Records/Enumerations.h")
%export_header("Common/Records/Geometry.h")
%export_header("Common/Records/Camera.h")
%export_header("Common/Records/Images.h")
%export_header("Common/Records/Regions.h")
%export_header("Common/Records/Tools.h")
%export_header("Common/Records/Bank.h")
%export_header("Common/Records/Network.h")
%export_header("Common/Records/Version.h")
%export_header("Common/Records/Firmware.h")
%export_header("Common/Records/Logs.h")
%export_header("Common/Records/Monitor.h")
%export_header("Common/Records/Results.h")
%export_header("Common/Records/System.h")
%export_header("Common/Records/SystemForms.h")
%export_header("Common/Records/Transfer.h")
%export_header("Common/Records/Tuning.h")
