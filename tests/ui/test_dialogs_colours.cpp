// The eight colours: palette, chess.ini, the colour dialog and the repaints of
// the Colors commands, in the real main window.
#include <cstdio>

#include "dialog_driver.h"
#include "ui/colours.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

// Checks the colours in three places: the globals, the Chess section that closing the window
// writes, and the update regions a command leaves. DEFAULTS, KEYS and CurrentColours share one
// order, so an index means the same colour in each and they must change together. A dialog test
// paints everything, queues the answer and then sends the command, because the dialog holds up the
// command until it is answered. ColourFileTest opens the window itself, so that chess.ini can be
// prepared first.
constexpr int COLOURS = 9;
// A COLORREF is 0x00BBGGRR, with red in the lowest byte: 0x000000FF is red, 0x00FF0000 blue and
// 0x0000FFFF yellow.
constexpr COLORREF DEFAULTS[COLOURS] = {0x00408080, 0x00008000, 0x00C0C0C0, 0x000000FF, 0x00FFFFFF,
                                        0x00000000, 0x0000FFFF, 0x00FF00FF, 0x00FF0000};
// The order matters also for the file, since its section is compared line by line.
constexpr const char* KEYS[COLOURS] = {"BackGround", "BlackSquare", "WhiteSquare", "BlackPiece", "WhitePiece",
                                       "Text",       "LastMove",    "Check",       "Arrow"};

std::vector<COLORREF> CurrentColours() {
    return {backgroundColor, blackSquareColor, whiteSquareColor, blackPieceColor, whitePieceColor,
            textColor,       lastMoveColor,    checkColor,       arrowColor};
}

// The section as the file holds it: key=value lines in their order.
std::vector<std::string> IniSection() {
    char text[1024] = "";
    GetPrivateProfileSectionA("Chess", text, sizeof text, IniPath().c_str());
    std::vector<std::string> lines;
    // The call fills the buffer with strings that each end in a null, and one more null ends the
    // list. The step uses the line just added: after "Text=00000000", 13 characters, it moves on
    // 14. An empty or missing section gives no lines.
    for (const char* line = text; *line; line += lines.back().size() + 1) lines.push_back(line);
    return lines;
}

// Values are padded to eight digits, so BlackPiece gives "BlackPiece=000000FF".
std::vector<std::string> SectionOf(const COLORREF (&values)[COLOURS]) {
    std::vector<std::string> lines;
    for (int i = 0; i < COLOURS; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "%s=%08lX", KEYS[i], static_cast<unsigned long>(values[i]));
        lines.push_back(line);
    }
    return lines;
}

// The screen rectangle of the last colour dialog: closing it invalidates
// what it covered, which is not a repaint by the command.
RECT dialogRect;

// To be called from within the queued answer, while the dialog still exists.
void KeepDialogRect(HWND dialog) { GetWindowRect(dialog, &dialogRect); }

// Whether the window waits for a repaint somewhere the dialog did not cover.
int RepaintedBeyondDialog(HWND window) {
    // GetUpdateRgn copies into a region that must already exist, so an empty one is made for it.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    int kind = GetUpdateRgn(window, update, FALSE);
    RECT covered = dialogRect;
    // The dialog's rectangle is in screen coordinates and the update region in client coordinates.
    // The 2 counts the rectangle's two corner points.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&covered), 2);
    HRGN dialog = CreateRectRgnIndirect(&covered);
    // What is left after taking the dialog's area away was invalidated by the command itself;
    // NULLREGION means nothing was.
    int rest = CombineRgn(update, update, dialog, RGN_DIFF);
    DeleteObject(dialog);
    DeleteObject(update);
    return kind != NULLREGION && kind != ERROR && rest != NULLREGION && rest != ERROR;
}

// The clock labels, far right of the board, are never under the dialog.
int LabelsRepainted(HWND window) {
    // The labels are child windows with update regions of their own, so each has to be asked
    // separately.
    return RepaintedBeyondDialog(GetDlgItem(window, IDC_STATUS_COMPUTER_LABEL)) &&
           RepaintedBeyondDialog(GetDlgItem(window, IDC_STATUS_USER_LABEL));
}

COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH info{};
    GetObjectA(brush, sizeof info, &info);
    return info.lbColor;
}

// Paints everything now, so that what a command invalidates shows.
void PaintAll(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

class ColourDialogTest : public DialogTest {};

class ColourFileTest : public DialogTest {
  protected:
    bool OpenWindowAtStart() override { return false; }
};

}  // namespace

TEST(ColourPalette, GoesBothWaysAndFallsBack) {
    // The round trip holds only while no two palette entries have the same colour.
    for (int id = IDC_COLOUR_FIRST; id <= IDC_COLOUR_LAST; ++id)
        EXPECT_EQ(PaletteIdOfColour(ColourOfPaletteId(id)), id);
    EXPECT_EQ(ColourOfPaletteId(103), 0x00FFFF80u);  // "Cyan"
    EXPECT_EQ(ColourOfPaletteId(111), 0x00FFFF00u);  // "Dark Cyan"
    EXPECT_EQ(ColourOfPaletteId(113), 0x008000FFu);  // "Dark Pink"
    // An id just outside the palette, on either side, gives red.
    EXPECT_EQ(ColourOfPaletteId(99), 0x000000FFu);
    EXPECT_EQ(ColourOfPaletteId(116), 0x000000FFu);
    EXPECT_EQ(PaletteIdOfColour(0x00123456), IDC_COLOUR_LAST);
}

TEST_F(ColourFileTest, WithoutIniTheDefaultsShowAndExitWritesThem) {
    OpenWindow();
    EXPECT_EQ(CurrentColours(), std::vector<COLORREF>(DEFAULTS, DEFAULTS + COLOURS));
    EXPECT_EQ(BrushColour(backgroundBrush), DEFAULTS[0]);
    CloseWindow();
    // Closing the window is what writes the file, so the section is read only after that.
    EXPECT_EQ(IniSection(), SectionOf(DEFAULTS));
    EXPECT_NE(ReadIniText().find("[Chess]"), std::string::npos);
}

// What a BackGround value in chess.ini gives: a plain RGB value of at most
// eight hexadecimal digits, or else the default.
TEST_F(ColourFileTest, ValuesThatAreNotHexadecimalColoursKeepTheDefault) {
    // Short values and spaces around them are accepted. A 0x prefix, a space inside, a sign, other
    // letters or a ninth digit give the default, and so does 01000000, whose top byte is not zero.
    const struct {
        const char* text;
        COLORREF expected;
    } cases[] = {
        {"00FF0000", 0x00FF0000},   {"ff", 0x000000FF},    {"  00a0b0c0  ", 0x00A0B0C0}, {"Default", DEFAULTS[0]},
        {"", DEFAULTS[0]},          {"0x12", DEFAULTS[0]}, {"12 34", DEFAULTS[0]},       {"00FF00zz", DEFAULTS[0]},
        {"123456789", DEFAULTS[0]}, {"-1", DEFAULTS[0]},   {"01000000", DEFAULTS[0]},    {"\xff\xfe", DEFAULTS[0]},
    };
    for (const auto& c : cases) {
        WriteIni((std::string("[Chess]\r\nBackGround=") + c.text + "\r\nText=Default\r\n").c_str());
        // A value that is not the default, so the check below fails if "Default" merely leaves the
        // old colour standing.
        textColor = 0x00123456;
        LoadColours("Chess");
        EXPECT_EQ(backgroundColor, c.expected) << '"' << c.text << '"';
        EXPECT_EQ(textColor, DEFAULTS[5]);
        // BlackSquare is not in the file at all, and a missing key gives the default too.
        EXPECT_EQ(blackSquareColor, DEFAULTS[1]);
    }
}

TEST_F(ColourFileTest, ColourNotInPaletteIsDrawnAndPreselectsWhite) {
    WriteIni("[Chess]\r\nBlackSquare=00123456\r\n");
    OpenWindow();
    EXPECT_EQ(blackSquareColor, 0x00123456u);
    PaintAll(window);
    std::string title;
    int whiteMarked = 0, othersMarked = 0;
    QueueAnswer([&](HWND dialog) {
        KeepDialogRect(dialog);
        title = WindowText(dialog, IDC_COLOUR_TITLE);
        whiteMarked = IsChecked(dialog, 115);
        // The loop stops before the last id, which is white, and so counts only marks on the other
        // colours.
        for (int id = IDC_COLOUR_FIRST; id < IDC_COLOUR_LAST; ++id) othersMarked += IsChecked(dialog, id);
        // OK without a choice stores the preselected colour, so the 0x00123456 from the file
        // becomes white.
        PressButton(dialog, IDC_COLOUR_OK);
    });
    Command(IDM_BLACK_SQUARE_COLOR);
    EXPECT_EQ(title, "Black square color");
    EXPECT_EQ(whiteMarked, 1);
    EXPECT_EQ(othersMarked, 0);
    EXPECT_EQ(blackSquareColor, 0x00FFFFFFu);
    EXPECT_TRUE(RepaintedBeyondDialog(window));
}

// Each Colors command: its title and the value it changes; the background
// also gets a new brush. (The status windows lie inside the main window,
// whose repaint covers them too.)
TEST_F(ColourDialogTest, EachCommandStoresTheChosenColourAndRepaints) {
    const struct {
        int command;
        const char* title;
        COLORREF* value;
    } cases[] = {
        {IDM_BACKGROUND_COLOR, "Window background color", &backgroundColor},
        {IDM_BLACK_SQUARE_COLOR, "Black square color", &blackSquareColor},
        {IDM_WHITE_SQUARE_COLOR, "White square color", &whiteSquareColor},
        {IDM_BLACK_PIECE_COLOR, "Black piece color", &blackPieceColor},
        {IDM_WHITE_PIECE_COLOR, "White piece color", &whitePieceColor},
        {IDM_TEXT_COLOR, "Text color", &textColor},
        {IDM_LAST_MOVE_COLOR, "Last move color", &lastMoveColor},
        {IDM_CHECK_COLOR, "Check color", &checkColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each round starts from the defaults, since the round before changed a colour. The
        // repaint this causes must be painted before the command, or it would be taken for the
        // command's own.
        Command(IDM_DEFAULT_COLORS);
        PaintAll(window);
        int defaultMarked = 0;
        const int defaultId = PaletteIdOfColour(*c.value);
        QueueAnswer([&](HWND dialog) {
            KeepDialogRect(dialog);
            EXPECT_EQ(WindowText(dialog, IDC_COLOUR_TITLE), c.title);
            defaultMarked = IsChecked(dialog, defaultId);
            PressButton(dialog, 102);  // "Green"
            PressButton(dialog, 109);  // "Dark Blue": only the last click counts
            EXPECT_FALSE(IsChecked(dialog, 102));
            EXPECT_FALSE(IsChecked(dialog, defaultId));
            PressButton(dialog, IDC_COLOUR_OK);
        });
        HBRUSH brushBefore = backgroundBrush;
        Command(c.command);
        EXPECT_EQ(defaultMarked, 1);
        // Dark Blue, the last button pressed: 0x80 in the blue byte.
        EXPECT_EQ(*c.value, 0x00800000u);
        EXPECT_TRUE(RepaintedBeyondDialog(window));
        EXPECT_TRUE(LabelsRepainted(window));
        // Only the background command may replace the brush; for the others the handle must stay
        // the same.
        EXPECT_EQ(backgroundBrush != brushBefore, c.command == IDM_BACKGROUND_COLOR);
        EXPECT_EQ(BrushColour(backgroundBrush), backgroundColor);
    }
}

TEST_F(ColourDialogTest, CancelChangesNothingAndRepaintsNothing) {
    for (int command : {IDM_BACKGROUND_COLOR, IDM_BLACK_PIECE_COLOR, IDM_TEXT_COLOR}) {
        SCOPED_TRACE(command);
        PaintAll(window);
        std::vector<COLORREF> before = CurrentColours();
        HBRUSH brushBefore = backgroundBrush;
        QueueAnswer([](HWND dialog) {
            KeepDialogRect(dialog);
            // A colour is clicked first, so that Cancel has a choice to discard.
            PressButton(dialog, 100);
            PressButton(dialog, IDC_COLOUR_CANCEL);
        });
        Command(command);
        EXPECT_EQ(CurrentColours(), before);
        EXPECT_EQ(backgroundBrush, brushBefore);
        EXPECT_FALSE(RepaintedBeyondDialog(window));
        EXPECT_FALSE(LabelsRepainted(window));
    }
}

TEST_F(ColourDialogTest, DefaultColoursRepaintsAndExitWritesTheDefaults) {
    // None of these equals its default, so the comparison below shows that every one was put back.
    // They are set directly, which invalidates nothing.
    backgroundColor = blackSquareColor = whiteSquareColor = 0x00000080;
    blackPieceColor = whitePieceColor = textColor = lastMoveColor = checkColor = 0x00FFFF00;
    PaintAll(window);
    Command(IDM_DEFAULT_COLORS);
    EXPECT_EQ(CurrentColours(), std::vector<COLORREF>(DEFAULTS, DEFAULTS + COLOURS));
    EXPECT_EQ(BrushColour(backgroundBrush), DEFAULTS[0]);
    // This command opens no dialog, and a rectangle kept from an earlier test would hide part of
    // the repaint.
    SetRectEmpty(&dialogRect);
    EXPECT_TRUE(RepaintedBeyondDialog(window));
    EXPECT_TRUE(LabelsRepainted(window));
    CloseWindow();
    EXPECT_EQ(IniSection(), SectionOf(DEFAULTS));
}

TEST_F(ColourFileTest, ChosenColourIsKeptFromOneRunToTheNext) {
    OpenWindow();
    QueueAnswer([](HWND dialog) {
        PressButton(dialog, 106);  // "Yellow"
        PressButton(dialog, IDC_COLOUR_OK);
    });
    Command(IDM_WHITE_PIECE_COLOR);
    CloseWindow();
    // Only index 4, WhitePiece, differs from the defaults.
    COLORREF expected[COLOURS] = {DEFAULTS[0], DEFAULTS[1], DEFAULTS[2], DEFAULTS[3], 0x0000FFFF,
                                  DEFAULTS[5], DEFAULTS[6], DEFAULTS[7], DEFAULTS[8]};
    EXPECT_EQ(IniSection(), SectionOf(expected));
    // Both runs share one process, so the globals are reset between them and the yellow can come
    // only from chess.ini.
    ResetColours();
    OpenWindow();
    EXPECT_EQ(whitePieceColor, 0x0000FFFFu);
}
