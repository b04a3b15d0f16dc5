/* String-table texts, shared by the resource script and the headless front end. */
#ifndef CHESS_STRINGS_H
#define CHESS_STRINGS_H

/* Pairs numeric string ids with their English texts, using preprocessor defines only, so that a
   resource script can include them as well as C++. An IDS_ name is what callers pass around, as
   StringBox does, and the TEXT_ name of the same ending holds its words. The headless front end
   joins the two in its stringTable, so a new message needs both defines and a row there. */
#define IDS_ILLEGAL_MOVE        1000
#define IDS_AMBIGUOUS_MOVE      1001
#define IDS_BOOK_TOO_LARGE      1002
#define IDS_BOOK_NOT_FOUND      1003
#define IDS_UNABLE_TO_SAVE      1004
#define IDS_UNABLE_TO_LIST      1005
#define IDS_CAPTION             1006
#define IDS_DRAW_GAME           1007
#define IDS_OPPONENT_MATES      1008
#define IDS_COMPUTER_MATES      1009
#define IDS_OPPONENT_SOON_MATES 1010
#define IDS_COMPUTER_SOON_MATES 1011
#define IDS_TTABLE_FAILED       1012
#define IDS_SQDATA_FAILED       1013
#define IDS_HISTORY_FAILED      1014
/* The numbering skips 1015, so the ids can't be used as consecutive indexes into a table. */
#define IDS_TREE_FAILED         1016
#define IDS_GAMELIST_FAILED     1017
#define IDS_LOAD_FAILED         1018
#define IDS_SET_A_WINDOW        1019
#define IDS_SET_B_WINDOW        1020
#define IDS_SET_CONTEMPT        1021
#define IDS_SET_DEPTH           1022
#define IDS_INIT_ERROR          1023
/* Lies apart from the 1000 run. Ids must stay distinct, as a lookup stops at the first match, and
   nonzero, as the headless record uses 0 for boxes without an id. */
#define IDS_NO_HINT             2000

/* Being string literals, these last for the whole run, so StringTableText can return them without
   copying. */
#define TEXT_ILLEGAL_MOVE        "Illegal move"
#define TEXT_AMBIGUOUS_MOVE      "Ambiguous move"
#define TEXT_BOOK_TOO_LARGE      "Warning: Opening book too large"
#define TEXT_BOOK_NOT_FOUND      "Warning: Opening book not found"
#define TEXT_UNABLE_TO_SAVE      "Unable to save game"
#define TEXT_UNABLE_TO_LIST      "Unable to list game"
#define TEXT_CAPTION             "Chess"
#define TEXT_DRAW_GAME           "Draw Game"
#define TEXT_OPPONENT_MATES      "Opponent mates"
#define TEXT_COMPUTER_MATES      "Computer mates"
#define TEXT_OPPONENT_SOON_MATES "Opponent will soon mate"
#define TEXT_COMPUTER_SOON_MATES "Computer will soon mate"
#define TEXT_TTABLE_FAILED       "ttable Allocation Failed"
#define TEXT_SQDATA_FAILED       "sqdata Allocation Failed"
#define TEXT_HISTORY_FAILED      "History Allocation Failed"
#define TEXT_TREE_FAILED         "Tree Allocation Failed"
#define TEXT_GAMELIST_FAILED     "Game List Allocation Failed"
#define TEXT_LOAD_FAILED         "Loading saved game failed"
#define TEXT_SET_A_WINDOW        "Set A Window"
#define TEXT_SET_B_WINDOW        "Set B Window"
#define TEXT_SET_CONTEMPT        "Set Contempt"
#define TEXT_SET_DEPTH           "Set maximum search depth"
#define TEXT_INIT_ERROR          "Initialization error"
#define TEXT_NO_HINT             "No hint available"

#endif
