// The board colours (the six of the board and pieces, and the two of the
// marks: the last move and a king in check), the colour dialog and chess.ini.
#pragma once

#include <windows.h>

// Colour references laid out 0x00BBGGRR.
extern COLORREF backgroundColor;
extern COLORREF blackSquareColor;
extern COLORREF whiteSquareColor;
extern COLORREF blackPieceColor;
extern COLORREF whitePieceColor;
extern COLORREF textColor;
extern COLORREF lastMoveColor;
extern COLORREF checkColor;
// The arrows on the board: the analysis's best move and the hint.
extern COLORREF arrowColor;

// The colour dialog's sixteen radio buttons (IDC_COLOUR_FIRST..LAST), both
// ways: a colour not in the palette gives "White" (115), an id outside it red.
int PaletteIdOfColour(COLORREF colour);
COLORREF ColourOfPaletteId(int id);

void ResetColours();
// Reads and writes the colour keys of section in chess.ini.
void LoadColours(const char* section);
void SaveColours(const char* section);

// Runs the colour dialog for one Colors command (300-304, 307, 1160, 1161, 1214); non-zero
// when OK stored the chosen colour.
int ChooseColour(HWND owner, int command);
