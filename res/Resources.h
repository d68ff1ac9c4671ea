#pragma once
// The program's resources: dialog templates, strings, icon and version.

#include "platform/ui/DialogTemplate.h"
#include "res/BuildInfo.h"

constexpr unsigned IDM_ABOUTBOX = 0x0010; // the window menu's About command
// The window menu's entries after About; clear of the About command's range.
constexpr unsigned IDM_LINK_STATISTICS = 0x0100;
constexpr unsigned IDM_PLOT_COUNTS = 0x0110;
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_ZAVK_ENCODER_CONFIG_DIALOG = 102;
constexpr int IDP_SOCKETS_INIT_FAILED = 103;
constexpr int IDR_MAINFRAME = 128;

constexpr int IDC_IPADDRESS = 1001;
constexpr int IDC_NETMASK = 1002;
constexpr int IDC_GATEWAY = 1003;
constexpr int IDC_HOSTIP = 1004;
constexpr int IDC_PORT = 1006;
constexpr int IDC_SEND_CONFIG = 1007;
constexpr int IDC_GRID = 1008;
constexpr int IDC_STATUS = 1009;
constexpr int IDC_BOARDID = 1010;
constexpr int IDC_RESET_ENCODERS = 1011;
constexpr int IDC_EXIT_AND_SAVE = 1012;
constexpr int IDC_EXIT = 1013;
constexpr int IDC_SEND_TIME = 1014;
constexpr int IDC_RECEIVE_TIME = 1015;

const DialogTemplate& MainDialogTemplate();
const DialogTemplate& AboutDialogTemplate();

// The string table; an unknown id gives "".
const char* LoadResourceString(int id);

// Icon 128 for every window of the program, in the sizes the window system
// takes; the About box's icon control names it at its size.
void UseApplicationIcon();
constexpr const char* APPLICATION_ICON_PATH = ":/res/app-icon-32.png";

// The window's title shows it with three decimals.
constexpr double PROGRAM_VERSION = ZAVK_VERSION_NUMBER;

constexpr const char* FILE_VERSION = ZAVK_VERSION;
constexpr const char* PRODUCT_VERSION = ZAVK_VERSION;
constexpr const char* FILE_DESCRIPTION = "ZAVK_Encoder_Config";
constexpr const char* INTERNAL_NAME = "ZAVK_Encoder_Config.exe";
constexpr const char* ORIGINAL_FILENAME = "ZAVK_Encoder_Config.exe";
constexpr const char* PRODUCT_NAME = "ZAVK Encoder Setup Configuration";
