/* Resource numbers of the Win32 program: menu commands, dialogs and their
   controls, piece bitmaps and the main window's status windows. Read by the
   resource compiler and by the C++ sources, so plain #defines only. The
   string-table ids live in resources/strings.h. */
#ifndef CHESS_RESOURCE_H
#define CHESS_RESOURCE_H

/* Named resources: the menu bar, the icon and the window class share the name. */
#define CHESS_RESOURCE_NAME "Chess"

/* Menu commands, File */
#define IDM_NEW   1026
#define IDM_LIST  1027
#define IDM_OPEN  1028
#define IDM_SAVE  1029
#define IDM_EXIT  1030
#define IDM_ABOUT 1039
/* Edit */
#define IDM_SETUP         1058
#define IDM_REVIEW        1041
#define IDM_UNDO          1038
#define IDM_REMOVE        1063
#define IDM_FORCE         1064
#define IDM_COPY_POSITION 1120
#define IDM_COPY_GAME     1121
#define IDM_PASTE         1122
#define IDM_TAKE_BACK     1170
#define IDM_REDO          1171
/* Stepping through the game; the first four are also the buttons under the
   move list, and the last is a row picked in it */
#define IDM_BROWSE_START        1172
#define IDM_BROWSE_BACK         1173
#define IDM_BROWSE_FORWARD      1174
#define IDM_BROWSE_END          1175
#define IDM_BROWSE_MOVE_BACK    1176
#define IDM_BROWSE_MOVE_FORWARD 1177
#define IDM_BROWSE_PICK         1178

/* Analysis: the game's (1200-1209) */
#define IDM_ANALYSE_GAME      1200
#define IDM_CANCEL_ANALYSIS   1201
#define IDC_EVAL_GRAPH        1202
#define IDC_ANALYSIS_PROGRESS 1203
#define IDC_ANALYSIS_SUMMARY  1204

/* Options */
#define IDM_TONE         1032
#define IDM_COORDINATES  1040
#define IDM_SEARCH_STATS 1034
#define IDM_HASH         1031
#define IDM_BOTH         1033
#define IDM_BOOK         1043
#define IDM_A_WINDOW     1035
#define IDM_B_WINDOW     1036
#define IDM_CONTEMPT     1037
/* Skill */
#define IDM_TIME   306
#define IDM_RANDOM 1049
#define IDM_EASY   1050
#define IDM_DEPTH  1051
#define IDM_LEVEL  1140
/* Side */
#define IDM_REVERSE 1052
#define IDM_SWITCH  1053
#define IDM_BLACK   1054
#define IDM_WHITE   1055
/* Colors */
#define IDM_BACKGROUND_COLOR   300
#define IDM_BLACK_SQUARE_COLOR 301
#define IDM_WHITE_SQUARE_COLOR 302
#define IDM_BLACK_PIECE_COLOR  303
#define IDM_WHITE_PIECE_COLOR  304
#define IDM_DEFAULT_COLORS     305
#define IDM_TEXT_COLOR         307
/* Board comfort: the marks' colours and turning the board to the user's side */
#define IDM_LAST_MOVE_COLOR 1160
#define IDM_CHECK_COLOR     1161
#define IDM_AUTO_REVERSE    1162
/* Playing a game out: File's resignation and draw offer, Options' flag */
#define IDM_RESIGN       1190
#define IDM_OFFER_DRAW   1191
#define IDM_LOSE_ON_TIME 1192
/* Analysis: the engine's live analysis, how many lines it shows, the arrow's colour */
#define IDM_ENGINE_ANALYSIS 1210
#define IDM_LINES_1         1211
#define IDM_LINES_2         1212
#define IDM_LINES_3         1213
#define IDM_ARROW_COLOR     1214
/* The item in the bar, and the two items of the set-up bar */
#define IDM_HINT         1062
#define IDM_DONE         1048
#define IDM_CANCEL_SETUP 1100

/* The main window's keyboard shortcuts */
#define IDR_ACCELERATORS 400

/* The list of the game's moves beside the board */
#define IDC_MOVE_LIST 2150
/* The engine analysis panel above it */
#define IDC_ANALYSIS_PANEL 1219

/* Menu bar positions of the popups (the low word of WM_INITMENUPOPUP's lParam) */
#define MENU_POS_FILE    0
#define MENU_POS_EDIT    1
#define MENU_POS_OPTIONS 2
#define MENU_POS_SKILL   3
#define MENU_POS_SIDE    4
#define MENU_POS_COLORS  5
#define MENU_POS_ANALYSIS 6

/* Dialogs */
#define IDD_ABOUT       262
#define IDD_REVIEW      263
#define IDD_NUMBER      264
#define IDD_COLOUR      266
#define IDD_TIME_LIMITS 267
#define IDD_STATS       268
#define IDD_PGN_GAMES   271
#define IDD_PROMOTION   273
#define IDD_LEVEL       285

/* 262 About */
#define IDC_ABOUT_CREDIT_1 105
#define IDC_ABOUT_BUILD    106
#define IDC_ABOUT_CREDIT_2 107
#define IDC_ABOUT_CREDIT_3 108
#define IDC_ABOUT_CREDIT_4 109
#define IDC_ABOUT_LINE     110
#define IDC_ABOUT_VERSION  111

/* 263 Review */
#define IDC_REVIEW_LIST   100
#define IDC_REVIEW_HEADER 101

/* 264 Number entry */
#define IDC_NUMBER_VALUE 16
#define IDC_NUMBER_TITLE 17

/* 266 Colour: radio buttons 100..115 are the palette */
#define IDC_COLOUR_FIRST  100
#define IDC_COLOUR_LAST   115
#define IDC_COLOUR_TITLE  200
#define IDC_COLOUR_OK     201
#define IDC_COLOUR_CANCEL 202
#define IDC_COLOUR_GROUP  203

/* 267 Time limits: a moves button is 100 + moves, a time button 300 + minutes */
#define IDC_MOVES_1       101
#define IDC_MOVES_10      110
#define IDC_MOVES_20      120
#define IDC_MOVES_40      140
#define IDC_MOVES_60      160
#define IDC_MINUTES_5     305
#define IDC_MINUTES_15    315
#define IDC_MINUTES_30    330
#define IDC_MINUTES_60    360
#define IDC_MINUTES_600   900
#define IDC_MOVES_GROUP   201
#define IDC_MINUTES_GROUP 202
/* and the increment controls: the presets in their order, then custom */
#define IDC_PRESET_FIRST     1000
#define IDC_PRESET_LAST      1006
#define IDC_PRESET_CUSTOM    1007
#define IDC_CUSTOM_MINUTES   1008
#define IDC_CUSTOM_INCREMENT 1009
#define IDC_PRESET_GROUP     1010

/* Sounds (WAVE resources) */
#define IDW_MOVE     500
#define IDW_CAPTURE  501
#define IDW_CHECK    502
#define IDW_CASTLING 503
#define IDW_END      504
#define IDW_LOW_TIME 505

/* 268 Search statistics */
#define IDC_STATS_DEPTH_LABEL    100
#define IDC_STATS_POSITION_LABEL 101
#define IDC_STATS_BEST_GROUP     102
#define IDC_STATS_BEST_LINE      103
#define IDC_STATS_NODES_LABEL    104
#define IDC_STATS_DEPTH          105
#define IDC_STATS_POSITION       106
#define IDC_STATS_NODES          107
#define IDC_STATS_SCORE          108
#define IDC_STATS_SCORE_LABEL    109
#define IDC_STATS_RATE_LABEL     110
#define IDC_STATS_RATE           112

/* 271 The games of a PGN file */
#define IDC_PGN_GAME_LIST 18

/* 273 Promotion: button id - 98 is the piece code */
#define IDC_PROMOTE_KNIGHT 100
#define IDC_PROMOTE_BISHOP 101
#define IDC_PROMOTE_ROOK   102
#define IDC_PROMOTE_QUEEN  103

/* 285 Level: radio button IDC_LEVEL_FIRST + i is the i-th level offered */
#define IDC_LEVEL_FIRST 2200
#define IDC_LEVEL_LAST  2209
/* the number of cores level Master searches on, and its label */
#define IDC_LEVEL_THREADS       2210
#define IDC_LEVEL_THREADS_LABEL 2211

/* Piece bitmaps: body p, mask p + 6, outline p + 12 for piece code p = 1..6 */
#define IDB_BODY_BASE    0
#define IDB_MASK_BASE    6
#define IDB_OUTLINE_BASE 12
#define IDB_COUNT        18

/* Status windows of the main window (the first five match engine/frontend.h) */
#define IDC_STATUS_COMPUTER_SIDE  1000
#define IDC_STATUS_TURN           1001
#define IDC_STATUS_COMPUTER_MOVE  1003
#define IDC_STATUS_COMPUTER_CLOCK 1010
#define IDC_STATUS_USER_CLOCK     1011
#define IDC_STATUS_COMPUTER_LABEL 1020
#define IDC_STATUS_USER_LABEL     1021
#define IDC_STATUS_LEVEL          2220

#endif
