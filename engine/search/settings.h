// The engine's settings: what the search plays by, a new game's unless a
// front end changes them. Each search context holds its own.
#pragma once

// The most best lines a search reports at once (MultiPV).
constexpr int MAX_SEARCH_LINES = 8;

struct EngineSettings {
    // The root's window around the score it expects, below and above.
    int aWindow = 90;
    int bWindow = 90;
    // How far outside the window, near the horizon, a node is still fully
    // evaluated.
    int evalWindow = 90;
    // The deepest iteration the user allows (a level may allow less).
    int maxSearchDepth = 29;
    // What a draw is worth to the computer's side.
    int contempt = 0;
    // Recaptures on the square just captured on are searched a ply deeper.
    int recaptureExtension = 1;
    // How many best lines the selective search reports (MultiPV), 1..MAX_SEARCH_LINES.
    int lines = 1;
};
