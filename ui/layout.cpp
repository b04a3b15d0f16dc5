#include "layout.h"

int viewScale = VIEW_SCALE_ONE;
int screenDpi = 96;
int sidePanelWidth = 0;
int analysisPanelLines = 0;
HFONT statusFont = nullptr;

namespace {

constexpr int BASE_DPI = 96;
// Beside the board area the 1x client area has this much room (the clocks).
constexpr int BASE_MARGIN = 50;
// The text line the 1x layout is drawn for: the system font at 96 DPI.
constexpr int BASE_LINE_HEIGHT = 16;

// The analysis panel's margin under its text, and the evaluation bar's
// place left of the board's front corner (x 32) and beside its height.
constexpr int ANALYSIS_PANEL_MARGIN = 4;
constexpr int EVALUATION_BAR_LEFT = 6;
constexpr int EVALUATION_BAR_RIGHT = 14;
constexpr int EVALUATION_BAR_TOP = 10;
constexpr int EVALUATION_BAR_BOTTOM = 274;

// The system font: the status windows use it as it is at 1x, and its face
// at the scaled line height otherwise (whatever size the system gives it at
// this DPI, the layout's proportions hold).
LOGFONTA systemFont;
int systemCharHeight = BASE_LINE_HEIGHT;
bool layoutBuilt = false;

int BaseClientWidth() {
    SIZE area = BoardAreaSize();
    return area.cx + BASE_MARGIN + sidePanelWidth;
}

int LineHeightAt(int scale) {
    if (scale == VIEW_SCALE_ONE) return systemCharHeight;
    return (BASE_LINE_HEIGHT * scale + VIEW_SCALE_ONE / 2) / VIEW_SCALE_ONE;
}

void MakeStatusFont() {
    if (statusFont) DeleteObject(statusFont);
    statusFont = nullptr;
    if (viewScale == VIEW_SCALE_ONE) return;
    LOGFONTA font = systemFont;
    // A positive height asks for the cell height, leading included.
    font.lfHeight = LineHeightAt(viewScale);
    font.lfWidth = 0;
    statusFont = CreateFontIndirectA(&font);
}

}  // namespace

SIZE BoardAreaSize() { return SIZE{BOARD_AREA_WIDTH, BOARD_AREA_HEIGHT}; }

int Scaled(int length) {
    long long product = static_cast<long long>(length) * viewScale;
    long long half = VIEW_SCALE_ONE / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / VIEW_SCALE_ONE);
}

int DpiScale() { return screenDpi * VIEW_SCALE_ONE / BASE_DPI; }

RECT BoardAreaRect() {
    SIZE area = BoardAreaSize();
    return RECT{0, 0, Scaled(area.cx), Scaled(area.cy)};
}

RECT SidePanelRect(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    SIZE area = BoardAreaSize();
    RECT panel = {Scaled(area.cx + BASE_MARGIN), 0, client.right, Scaled(area.cy) + LineHeightAt(viewScale)};
    if (panel.right < panel.left) panel.right = panel.left;
    return panel;
}

RECT AnalysisPanelRect(HWND window) {
    RECT panel = SidePanelRect(window);
    const int height =
        analysisPanelLines > 0 ? analysisPanelLines * LineHeightAt(viewScale) + Scaled(ANALYSIS_PANEL_MARGIN) : 0;
    panel.bottom = panel.top + height < panel.bottom ? panel.top + height : panel.bottom;
    return panel;
}

RECT MoveListRect(HWND window) {
    RECT list = SidePanelRect(window);
    list.top = AnalysisPanelRect(window).bottom;
    return list;
}

RECT EvaluationBarRect() {
    return RECT{Scaled(EVALUATION_BAR_LEFT), Scaled(EVALUATION_BAR_TOP), Scaled(EVALUATION_BAR_RIGHT),
                Scaled(EVALUATION_BAR_BOTTOM)};
}

void InitLayout(HWND window) {
    HDC dc = GetDC(window);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    screenDpi = dpi > 0 ? dpi : BASE_DPI;
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    systemCharHeight = metrics.tmHeight + metrics.tmExternalLeading;
    ReleaseDC(window, dc);
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof systemFont, &systemFont);
    // A bitmap system font comes in a few sizes only: scaled text takes the
    // face of the message font, which scales.
    if (!(metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE))) {
        NONCLIENTMETRICSA nonClient = {};
        nonClient.cbSize = sizeof nonClient;
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof nonClient, &nonClient, 0))
            lstrcpynA(systemFont.lfFaceName, nonClient.lfMessageFont.lfFaceName, LF_FACESIZE);
    }
    viewScale = DpiScale();
    layoutBuilt = false;
}

int ScaleForClient(int width, int height) {
    SIZE area = BoardAreaSize();
    long long byWidth = static_cast<long long>(width) * VIEW_SCALE_ONE / BaseClientWidth();
    // height = (area.cy + one line) * s / ONE
    long long byHeight = static_cast<long long>(height) * VIEW_SCALE_ONE / (area.cy + systemCharHeight);
    long long scale = byWidth < byHeight ? byWidth : byHeight;
    return scale < DpiScale() ? DpiScale() : static_cast<int>(scale);
}

SIZE WindowSizeForScale(int scale) {
    SIZE area = BoardAreaSize();
    int clientWidth = (BaseClientWidth() * scale + VIEW_SCALE_ONE - 1) / VIEW_SCALE_ONE;
    int clientHeight = (area.cy * scale + VIEW_SCALE_ONE - 1) / VIEW_SCALE_ONE + LineHeightAt(scale);
    return SIZE{clientWidth + 2 * GetSystemMetrics(SM_CXFRAME), clientHeight + GetSystemMetrics(SM_CYCAPTION) +
                                                                    2 * GetSystemMetrics(SM_CYFRAME) +
                                                                    GetSystemMetrics(SM_CYMENU)};
}

int FitScaleToClient(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // Minimised: nothing is shown, nothing is resized.
    if (client.right == 0 || client.bottom == 0) return 0;
    int scale = ScaleForClient(client.right, client.bottom);
    if (layoutBuilt && scale == viewScale) return 0;
    viewScale = scale;
    layoutBuilt = true;
    MakeStatusFont();
    return 1;
}

void FreeLayout() {
    if (statusFont) DeleteObject(statusFont);
    statusFont = nullptr;
    viewScale = VIEW_SCALE_ONE;
    layoutBuilt = false;
}
