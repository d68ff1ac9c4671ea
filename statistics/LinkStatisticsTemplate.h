#pragma once
// The link statistics window's dialog template, laid out in dialog units
// from its groups of figures (LinkStatisticsFigures.h): the board polled at
// the top, then each group, a label and a read-only box a figure, and the
// buttons at the bottom.

#include "platform/ui/DialogTemplate.h"

constexpr int IDD_LINK_STATISTICS = 200;
constexpr int IDC_POLLED_BOARD = 2001;
constexpr int IDC_SETTINGS_FILE = 2002;
constexpr int IDC_PORT_PROBLEM = 2003;
constexpr int IDC_CLEAR_STATISTICS = 2004;
// The figures' boxes take the ids from here on, in the order they are
// shown: "Polls sent" first. The Close button is IDCANCEL.
constexpr int IDC_FIRST_FIGURE = 2100;

const DialogTemplate& LinkStatisticsTemplate();
