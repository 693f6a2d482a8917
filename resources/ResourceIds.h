// Ids shared by the resource script and the code. Plain #defines only: windres reads this file too.
#pragma once

// Main window.
#define IDD_MAIN            1000
#define IDC_MAIN_HIDE       1001
#define IDC_MAIN_CLOSE      1002
#define IDC_MAIN_SERVER     1003
#define IDC_MAIN_PORT       1004
#define IDC_MAIN_USERNAME   1005
#define IDC_MAIN_PASSWORD   1006
#define IDC_MAIN_AUTO       1007
#define IDC_MAIN_CONNECT    1008
#define IDC_MAIN_ABOUT      1009
#define IDC_MAIN_PANE       1010
#define IDC_MAIN_STATUS     1022

// About box.
#define IDD_ABOUT           2000
#define IDC_ABOUT_OK        2001
#define IDC_ABOUT_CLOSE     2002
#define IDC_ABOUT_VERSION   2003
#define IDC_ABOUT_AUTHOR    2004
#define IDC_ABOUT_CREDITS   2005

// Controls the code never addresses. Not -1: a DIALOGEX would store that as 0xFFFFFFFF.
#define IDC_UNUSED          65535

// The program icon, by name.
#define IDI_MAIN            "MAINICON"
