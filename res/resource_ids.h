#pragma once
// Ids of the program's resources, controls and commands.

namespace res {

// Templates and pictures.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_MAIN = 102;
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

} // namespace res
