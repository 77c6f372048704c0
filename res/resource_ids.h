// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ids of the program's resources, controls and commands.

namespace res {

// Templates and pictures.
constexpr int IDD_ABOUTBOX = 100;
// The About box's two lines of text (our addition).
constexpr int IDC_ABOUT_VERSION = 1200;
constexpr int IDC_ABOUT_ORIGIN = 1201;
constexpr int IDD_MAIN = 102;
constexpr int IDD_TP_SETTING = 132;
constexpr int IDD_CHANNEL_SETTING = 133;
constexpr int IDD_SAT_SET = 134;
constexpr int IDD_SERIAL = 139;
constexpr int IDD_ADD_CHANNEL = 141;
constexpr int IDD_ADD_TP = 143;
constexpr int IDD_RESTORE_VERSION = 150;
constexpr int IDD_SORT_CHANNELS = 151;
constexpr int IDD_APPLY_ORDER = 152;
constexpr int IDR_MENU = 138;
constexpr int IDI_MAIN = 128;
constexpr int IDC_DRAG = 158;

// Strings.
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDS_SOCKETS_INIT_FAILED = 103;

// Controls of the main window.
constexpr int IDC_SAT_LIST = 1000;
constexpr int IDC_TP_LIST = 1001;
constexpr int IDC_CHANNEL_LIST = 1002;
constexpr int IDC_FAV_LIST = 1045;
constexpr int IDC_FAV_GROUP = 1049;
constexpr int IDC_PROGRESS = 1051;
constexpr int IDC_ADD_TO_FAV = 1052;
constexpr int IDC_FAV_DOWN = 1057;
constexpr int IDC_FAV_UP = 1058;
constexpr int IDC_CH_DOWN = 1059;
constexpr int IDC_CH_UP = 1060;
constexpr int IDC_ALL_CHANNELS = 1062;
constexpr int IDC_STATUS = 1098;
constexpr int IDC_TP_DELETE = 1103;
constexpr int IDC_CH_DELETE = 1106;
constexpr int IDC_FAV_DELETE = 1107;
constexpr int IDC_MOVE_TO = 1108;
constexpr int IDC_GO = 1109;
constexpr int IDC_CH_COUNT = 1110;
constexpr int IDC_HIDDEN_DEFAULT = 1111;
constexpr int IDC_FIND = 1112;
constexpr int IDC_FIND_LABEL = 1113;
// Our addition: ends the handshake or transfer under way.
constexpr int IDC_CANCEL_TRANSFER = 1114;

// Controls of the TP Setting dialog (132).
constexpr int IDC_TS_FREQ = 1007;
constexpr int IDC_TS_SYMBOL_RATE = 1010;
constexpr int IDC_TS_HOR = 1012;
constexpr int IDC_TS_VER = 1013;
constexpr int IDC_TS_AUTO = 1014;

// Controls of the Channel Setting dialog (133).
constexpr int IDC_CS_SERVICE_ID = 1015;
constexpr int IDC_CS_TV = 1016;
constexpr int IDC_CS_RADIO = 1017;
constexpr int IDC_CS_SCRAMBLED = 1018;
constexpr int IDC_CS_FREE = 1019;
constexpr int IDC_CS_PMT_PID = 1031;
constexpr int IDC_CS_PCR_PID = 1033;
constexpr int IDC_CS_VPID = 1034;
constexpr int IDC_CS_APID = 1035;
constexpr int IDC_CS_LOCK = 1036;
constexpr int IDC_CS_SKIP = 1037;
constexpr int IDC_CS_NAME = 1038;

// Controls of the SAT SET dialog (134).
constexpr int IDC_SS_LNB_TYPE = 1020;
constexpr int IDC_SS_DISEQC = 1021;
constexpr int IDC_SS_22KHZ = 1023;
constexpr int IDC_SS_LO_FREQ = 1026;
constexpr int IDC_SS_LO_FREQ_LOW = 1027;
constexpr int IDC_SS_SWITCH = 1030;

// Controls of the SERIAL dialog (139).
constexpr int IDC_SERIAL_PORT = 1054;
constexpr int IDC_SERIAL_BAUD = 1055;

// Controls of the Add Channel dialog (141).
constexpr int IDC_AC_TP_NO = 1064;
constexpr int IDC_AC_SERVICE_ID = 1066;
constexpr int IDC_AC_PCR_PID = 1068;
constexpr int IDC_AC_VIDEO_PID = 1069;
constexpr int IDC_AC_AUDIO_PID = 1070;
constexpr int IDC_AC_LOCK = 1075;
constexpr int IDC_AC_SKIP = 1076;
constexpr int IDC_AC_NAME = 1080;
constexpr int IDC_AC_SCRAMBLE = 1082;

// Controls of the Add Transponder dialog (143).
constexpr int IDC_AT_SYMBOL_RATE = 1085;
constexpr int IDC_AT_SAT_NO = 1086;
constexpr int IDC_AT_POLARITY = 1088;
constexpr int IDC_AT_FREQ = 1101;

// Controls of the Restore Version dialog (150).
constexpr int IDC_RV_LIST = 1120;

// Controls of the Sort Channels dialog (151).
constexpr int IDC_SORT_WHAT = 1130;
constexpr int IDC_SORT_NAME = 1131;
constexpr int IDC_SORT_SID = 1132;
constexpr int IDC_SORT_SAT = 1133;
constexpr int IDC_SORT_TYPE = 1134;
constexpr int IDC_SORT_DESCENDING = 1135;

// Controls of the Apply Order dialog (152).
constexpr int IDC_AO_FROM = 1140;
constexpr int IDC_AO_END = 1141;
constexpr int IDC_AO_START = 1142;
constexpr int IDC_AO_FAVOURITES = 1143;

// Commands.
constexpr int ID_EXIT = 1;
constexpr int IDM_ABOUTBOX = 16;
constexpr int ID_RECEIVE_DATA = 32771;
constexpr int ID_SEND_DATA = 32772;
constexpr int ID_FILE_SAVE = 32773;
constexpr int ID_FILE_SAVE_AS = 32774;
constexpr int ID_FILE_OPEN = 32775;
constexpr int ID_SERIAL_SET = 32776;
constexpr int ID_ADD_TRANSPONDER = 32783;
constexpr int ID_ADD_CHANNEL = 32784;
constexpr int ID_EDIT_UNDO = 32785;
// The editor's own additions, apart from the ids above.
constexpr int ID_FILE_EXPORT_CSV = 32800;
constexpr int ID_EDIT_FIND = 32801;
constexpr int ID_FILE_RECENT_FIRST = 32810; // recent file 1; 2 to 8 follow
constexpr int RECENT_FILES = 8;
constexpr int ID_FILE_RESTORE_VERSION = 32790;
constexpr int ID_EDIT_REDO = 32802;
constexpr int ID_EDIT_SORT_CHANNELS = 32803;
constexpr int ID_EDIT_SELECT_DUPLICATES = 32804;
constexpr int ID_FILE_APPLY_ORDER = 32805;
constexpr int ID_FILE_IMPORT_CSV = 32806;

} // namespace res
