// The limits, sizes and counts that the library shares with the front end. Each has an exported getter, so both the
// names and the values are part of the interface.

#pragma once

#include <climits>
#include <cstdint>

// The C library may define this as the width of an int. Ours is the width of a 16-bit word.
#undef WORD_BIT

// Sizes of images, thumbnails and bit images.
inline constexpr int32_t IMAGE_WIDTH = 320;
inline constexpr int32_t IMAGE_HEIGHT = 240;
inline constexpr int32_t COLOR_IMAGE_BYTES_OF_PIXEL = 2;
inline constexpr int32_t MONO_IMAGE_BYTES_OF_PIXEL = 1;
inline constexpr int32_t COLOR_IMAGE_LENGTH = 153600;
inline constexpr int32_t MONO_IMAGE_LENGTH = 76800;
inline constexpr int32_t BINARY_IMAGE_BITS_OF_PIXEL = 8;
inline constexpr int32_t BINARY_IMAGE_LENGTH = 9600;
inline constexpr int32_t COMPRESSIMAGE_1PIXEL1BIT_SIZE = 9600;
inline constexpr int32_t COMPRESSIMAGE_1PIXEL2BIT_SIZE = 19200;
inline constexpr int32_t COMPRESSIMAGE_SHAPEERASER_SIZE = 2400;
inline constexpr int32_t COMPRESSIMAGE_SHAPEINVALIDATER_SIZE = 1070;
inline constexpr int32_t THUMBNAIL_RATIO = 4;
inline constexpr int32_t THUMBNAIL_BUFF_IMAGE_LENGTH = 9600;
inline constexpr int32_t BANKTHUMBNAIL_COLOR_IMAGE_LENGTH = 9600;
inline constexpr int32_t BANKTHUMBNAIL_MONO_IMAGE_LENGTH = 4800;
inline constexpr int32_t WORKMEMORY_SIZE = 15728640;

// Geometry: coordinates are in 0.1 pixel, angles in 0.1 degree.
inline constexpr int32_t COORDINATESCALING = 10;
inline constexpr int32_t ANGLESCALING = 10;
inline constexpr int32_t MAX_ROTATION_ANGLE = 1800;
inline constexpr int32_t MIN_ROTATION_ANGLE = -1800;
inline constexpr int32_t CORRECT_SKEW_ANGLE_MAX = 450;
inline constexpr int32_t CORRECT_SKEW_ANGLE_MIN = -450;
inline constexpr int32_t SCREEN_AREA_CENTER_X_MIN = 145;
inline constexpr int32_t SCREEN_AREA_CENTER_X_MAX = 3045;
inline constexpr int32_t SCREEN_AREA_CENTER_Y_MIN = 145;
inline constexpr int32_t SCREEN_AREA_CENTER_Y_MAX = 2245;
inline constexpr int32_t SCREEN_AREA_WIDTH_MIN = 300;
inline constexpr int32_t SCREEN_AREA_WIDTH_MAX = 3200;
inline constexpr int32_t SCREEN_AREA_HEIGHT_MIN = 300;
inline constexpr int32_t SCREEN_AREA_HEIGHT_MAX = 2400;
inline constexpr int32_t SCREEN_AREA_WIDTH_COORDINATE_MIN = 0;
inline constexpr int32_t SCREEN_AREA_WIDTH_COORDINATE_MAX = 3190;
inline constexpr int32_t SCREEN_AREA_HEIGHT_COORDINATE_MIN = 0;
inline constexpr int32_t SCREEN_AREA_HEIGHT_COORDINATE_MAX = 2390;

// Counts and capacities.
inline constexpr int32_t VSA_MAX_NUM = 17;
inline constexpr int32_t POS_VSA_INDEX = 0;
inline constexpr int32_t BANK_MAX_NUM = 32;
inline constexpr int32_t TAT_IMAGE_MAX = 24;
inline constexpr int32_t LOG_IMAGE_MAX_NUM = 300;
inline constexpr int32_t COLOR_CMOS_TYPE_LOG_IMAGE_MAX_NUM = 100;
inline constexpr int32_t COLOR_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM = 70;
inline constexpr int32_t MONO_CMOS_TYPE_LOG_IMAGE_MAX_NUM = 300;
inline constexpr int32_t MONO_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM = 210;
inline constexpr int32_t MAX_IN_NUM = 6;
inline constexpr int32_t MAX_OUT_NUM = 4;
inline constexpr int32_t LOGIC_OUTPUT_MAX = 4;
inline constexpr int32_t MAX_ADJUSTFOCUS_RESULTCOUNT = 12;
inline constexpr int32_t MAX_SHAPE_DETECT_COUNT = 21;
inline constexpr int32_t MAX_SHAPE_DISPMODEL_COUNT = 5000;
inline constexpr int32_t MIN_VECTORITEM_COUNT = 1;
inline constexpr int32_t MAX_VECTORITEM_COUNT = 20;
inline constexpr int32_t DEFAULT_VECTORITEM_COUNT = 255;
inline constexpr int32_t MULTIPLEVECTORITEMS_BUFFER_SIZE = 500;
inline constexpr int32_t MAX_RASTERIZE_COORDINATELIST_COUNT = 1120;
inline constexpr int32_t BRIGHTNESS_TABLE_MAX_NUM = 200;
inline constexpr int32_t PROOF_READ_DATA_MAX_NUM = 10;
inline constexpr int32_t SYSTEM_LOG_MAX_NUM = 256;
inline constexpr int32_t MAX_VISIONSENSOR_SYSTEM_LOG_BYTENUM = 2048;
inline constexpr int32_t MAX_VISIONSENSOR_COMM_PACKET_LOG_NUM = 4096;
inline constexpr int32_t VISIONSENSOR_COMM_PACKET_DATASIZE = 64;
inline constexpr int32_t UPDATEDATA_NUM_BINARY_MAX = 8;
inline constexpr int32_t MAX_UPDATE_DATA_BUFFER_SIZE = 51200;
inline constexpr int32_t FTP_TRANSFER_BUF_NUM = 30;
inline constexpr int32_t FTP_FILE_PATH_MAX_LENGTH = 80;
inline constexpr int32_t EVENT_OPTION_ELEMENT_NUM = 2;
inline constexpr int32_t OPTION_ELEMENT_NUM = 4;
inline constexpr int32_t SENSORRESULTDETAIL_SIZE = 172;
inline constexpr int32_t OPERATIONSETTING_EEPROMMEMORYSIZE = 68;
inline constexpr int32_t REGISTERSETTING_EEPROMMEMORYSIZE = 40;
inline constexpr int32_t REGISTERSETTING_FLASHMEMORYSIZE = 3852;

// Text lengths in characters, without a terminator.
inline constexpr int32_t MAX_SENSOR_NAME_STR_LENGTH = 8;
inline constexpr int32_t MAX_PW_STR_LENGTH = 8;
inline constexpr int32_t MAX_VERSION_STR_LENGTH = 8;
inline constexpr int32_t MAX_MODEL_STR_LENGTH = 16;
inline constexpr int32_t MAX_MN_STR_LENGTH = 16;
inline constexpr int32_t MAX_FTP_STR_LENGTH = 16;
inline constexpr int32_t MAX_SN_STR_LENGTH = 32;
inline constexpr int32_t MAX_PN_DEVICE_NAME_LENGTH = 240;

// Ranges of settings and measured values.
inline constexpr int32_t BRIGHTNESS_MIN = 1;
inline constexpr int32_t MIN_SHAPESENSOR_SCORE = 0;
inline constexpr int32_t MAX_SHAPESENSOR_SCORE = 100;
inline constexpr int32_t MIN_POSITIONADJUSTSENSOR_SCORE = 0;
inline constexpr int32_t MAX_POSITIONADJUSTSENSOR_SCORE = 100;
inline constexpr int32_t MIN_COUNTSENSOR_SCORE = 0;
inline constexpr int32_t MAX_COUNTSENSOR_SCORE = 100;
inline constexpr int32_t AREA_HSV_H_MIN = 0;
inline constexpr int32_t AREA_HSV_H_MAX = 359;
inline constexpr int32_t AREA_HSV_S_MIN = 0;
inline constexpr int32_t AREA_HSV_S_MAX = 255;
inline constexpr int32_t AREA_HSV_V_MIN = 0;
inline constexpr int32_t AREA_HSV_V_MAX = 255;
inline constexpr int32_t AREA_EXTRACT_HSV_POINT_MAX = 100;
inline constexpr int32_t AREA_DTETECT_AREA_100_LIMIT = 100;
inline constexpr int32_t AREA_DTETECT_AREA_200_LIMIT = 200;
inline constexpr int32_t AREA_DTETECT_AREA_999_LIMIT = 999;
inline constexpr int32_t AREA_BASE_AREA_FIX_MODE_SMALL = 768;
inline constexpr int32_t AREA_BASE_AREA_FIX_MODE_LARGE = 7680;
inline constexpr int32_t HISTOGRAM_DIVIDE = 101;
inline constexpr int32_t HISTOGRAM_DIVIDE_MIN = 1;
inline constexpr int32_t HISTOGRAM_COUNT_MAX = 100000;
inline constexpr int32_t FOCUS_EVALUATION_VALUE_MIN = 0;
inline constexpr int32_t FOCUS_EVALUATION_VALUE_MAX = 255;
inline constexpr int32_t TRG_DELAY_MIN = 0;
inline constexpr int32_t TRG_DELAY_MAX = 1000;
inline constexpr int32_t INTERNAL_CYCLE_TIME_MIN = 1;
inline constexpr int32_t INTERNAL_CYCLE_TIME_MAX = 10000;
inline constexpr int32_t OUT_DELAY_TIME_MIN = 0;
inline constexpr int32_t OUT_DELAY_TIME_MAX = 5000;
inline constexpr int32_t OUT_ONESHOT_TIME_MIN = 1;
inline constexpr int32_t OUT_ONESHOT_TIME_MAX = 1000;
inline constexpr int32_t EXLIGHT_TRGAHEADTIME_MIN = 0;
inline constexpr int32_t EXLIGHT_TRGAHEADTIME_MAX = 1000;
inline constexpr int32_t DETECT_TIME_MAX = 10000000;
inline constexpr int32_t TRIG_NUM_DISP_MAX = 999999;
inline constexpr int32_t TRIG_NUM_INNER_MAX = 1000000000;
inline constexpr int32_t STATS_COUNT_MAX = 1000000000;
inline constexpr int32_t SHAPE_AUTOTUNING_ANGLE_MAX = 8;
inline constexpr int32_t SHAPE_AUTOTUNING_PRECISION_MAX = 2;

// Values in the label map of a rasterised region.
inline constexpr int32_t OUTER_BACKGROUND_DEFAULTVALUE = 0;
inline constexpr int32_t MASKFRAME_DEFAULTVALUE = 50;
inline constexpr int32_t OUTER_FRAME_DEFAULTVALUE = 85;
inline constexpr int32_t OUTER_FRAME_DEFAULTVALUE_OK = 85;
inline constexpr int32_t OUTER_FRAME_DEFAULTVALUE_NG = 86;
inline constexpr int32_t MASK_DEFAULTVALUE = 110;
inline constexpr int32_t INNER_FRAME_DEFAULTVALUE = 255;
inline constexpr int32_t INNER_FILL_DEFAULTVALUE = 255;

// The versions that this library speaks, and the codes of a firmware update file.
inline constexpr int32_t DEF_COMM_MAJOR_VER = 1;
inline constexpr int32_t DEF_COMM_MINOR_VER = 2;
inline constexpr int32_t DEF_COMM_SO_VER = 0;
inline constexpr int32_t DEF_IMG_MAJOR_VER = 1;
inline constexpr int32_t DEF_IMG_MINOR_VER = 1;
inline constexpr int32_t DEF_IMG_SO_VER = 0;
inline constexpr int32_t DEF_SETTING_MAJOR_VER = 1;
inline constexpr int32_t DEF_SETTING_MINOR_VER = 2;
inline constexpr int32_t DEF_SETTING_SO_VER = 0;
inline constexpr int32_t GUI_VERSION_100 = 0x100;
inline constexpr int32_t GUI_VERSION_200 = 0x200;
inline constexpr int32_t MONITOR_UPDATEDATA_MAGICCODE = 1;
inline constexpr int32_t VISIONSENSOR_UPDATEDATA_MAGICCODE = 0;
inline constexpr int32_t VISIONSENSOR_UPDATEDATA_TYPE_NONE = 0;
inline constexpr int32_t VISIONSENSOR_UPDATEDATA_TYPE_APP = 1;

// Error codes: those below CAMERA_ERROR_MAX are the sensor's. The others count the codes of one level.
inline constexpr int32_t CAMERA_ERROR_MAX = 129;
inline constexpr int32_t CAMERA_ERROR_4_COUNT = 22;
inline constexpr int32_t CAMERA_ERROR_5_COUNT = 34;
inline constexpr int32_t CAMERA_ERROR_6_COUNT = 12;
inline constexpr int32_t MONITOR_ERROR_1_COUNT = 14;
inline constexpr int32_t MONITOR_ERROR_2_COUNT = 9;
inline constexpr int32_t MONITOR_ERROR_3_COUNT = 19;
inline constexpr int32_t MONITOR_ERROR_6_COUNT = 5;
inline constexpr int32_t MONITOR_ERROR_7_COUNT = 85;

// Lengths of the records' reserved members.
inline constexpr int32_t AUTO_FOCUS_RESERVED_LENGTH = 2;
inline constexpr int32_t AUTO_FOCUS_RESULT_RESERVED_LENGTH = 32;
inline constexpr int32_t BANK_COMMON_RESERVED_LENGTH = 14;
inline constexpr int32_t BANK_LIST_RESERVED_LENGTH = 35;
inline constexpr int32_t BANK_RESERVED_LENGTH = 17;
inline constexpr int32_t BRIGHTNESS_MODE_THRE_RESERVED_LENGTH = 4;
inline constexpr int32_t CAMERA_SEARCH_RSP_RESERVED_LENGTH = 14;
inline constexpr int32_t FIELDNETWORK_RESERVED_LENGTH = 2;
inline constexpr int32_t FTP_RESERVED_LENGTH = 4;
inline constexpr int32_t HISTOGRAM_RESERVED_LENGTH = 4;
inline constexpr int32_t IMAGE_PROCESSING_RESULT_RESERVED_LENGTH = 32;
inline constexpr int32_t IN_SETTING_RESERVED_LENGTH = 16;
inline constexpr int32_t LIGHT_ADJUST_SETTING_RESERVED_LENGTH = 16;
inline constexpr int32_t LOGGED_IMAGE_COLOR_RESERVED_LENGTH = 31;
inline constexpr int32_t LOGGED_IMAGE_MONO_RESERVED_LENGTH = 31;
inline constexpr int32_t MONITOR_VERSION_RESERVED_LENGTH = 16;
inline constexpr int32_t NETWORK_RESERVED_LENGTH = 16;
inline constexpr int32_t NETWORK_SETTING_BROADCAST_RESERVED_LENGTH = 16;
inline constexpr int32_t OUT_SETTING_RESERVED_LENGTH = 16;
inline constexpr int32_t PICTURE_SETTING_RESERVED_LENGTH = 17;
inline constexpr int32_t REGISTERED_IMAGE_RESERVED_LENGTH = 32;
inline constexpr int32_t REG_STATUS_RESERVED_LENGTH = 38;
inline constexpr int32_t RUNNING_INFO_RESERVED_LENGTH = 11;
inline constexpr int32_t RUNNING_INFO_SETTING_RESERVED_LENGTH = 12;
inline constexpr int32_t SENSOR_SETTING_RESERVED_LENGTH = 320;
inline constexpr int32_t SENSOR_SETTING_RUNNING_INFO_RESERVED_LENGTH = 24;
inline constexpr int32_t SETTING_CHANGE_INFO_RESERVED_LENGTH = 1;
inline constexpr int32_t SETTING_VERSION_RESERVED_LENGTH = 6;
inline constexpr int32_t SETUP_RESERVED_LENGTH = 19;
inline constexpr int32_t SUMMARY_RESERVED_LENGTH = 16;
inline constexpr int32_t SYSTEM_RESERVED_LENGTH = 8;
inline constexpr int32_t TRAPEZOID_PROOF_RESERVED_LENGTH = 4;
inline constexpr int32_t TRIGGER_SETTING_RESERVED_LENGTH = 17;
inline constexpr int32_t UTILITY_RESERVED_LENGTH = 16;
inline constexpr int32_t VISIONSENSOR_STATE_RESERVED_LENGTH = 10;
inline constexpr int32_t VISIONSENSOR_UPDATE_ADDITIONAL_RESERVED_LENGTH = 12;
inline constexpr int32_t VISIONSENSOR_UPDATE_HEADER_RESERVED_LENGTH = 3;
inline constexpr int32_t VISIONSENSOR_VERSION_RESERVED_LENGTH = 32;
inline constexpr int32_t VISION_PROOF_RESERVED_LENGTH = 52;
inline constexpr int32_t VSA_RESERVED_LENGTH = 16;
inline constexpr int32_t VSA_SUMMARY_RESERVED_LENGTH = 7;

// Generic values.
#ifndef TRUE  // The platform's headers may have defined both, with the same values.
inline constexpr int32_t TRUE = 1;
inline constexpr int32_t FALSE = 0;
#endif
inline constexpr int32_t BYTE_BIT = 8;
inline constexpr int32_t WORD_BIT = 16;
inline constexpr int32_t DWORD_BIT = 32;
inline constexpr int32_t BYTE_MIN = 0;
inline constexpr int32_t BYTE_MAX = 255;
inline constexpr int32_t WORD_MIN = 0;
inline constexpr int32_t WORD_MAX = 65535;
inline constexpr int32_t SHORT_MIN = -32768;
inline constexpr int32_t SHORT_MAX = 32767;
inline constexpr int32_t USER_MESSAGE_ID_FIRST = 0x8100;
