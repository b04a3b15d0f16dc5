// chess-engine: the engine of Chess over the UCI protocol, on standard input
// and output.
#include "../engine/position/tables.h"
#include "../engine/search/selective.h"
#include "../engine/startup.h"
#include "commands.h"

int main() {
    if (EngineStartup(nullptr) != 0) {
        SendInfo("Initialization error");
        EngineShutdown();
        return 1;
    }
    StartInputReader();
    selectiveSearchOn = 1;
    // Games at a weaker level differ from run to run.
    SeedStrengthFromClock();
    std::string line;
    while (!quitRequested && ReadCommandLine(line, 1) == 1) DispatchCommand(line);
    EngineShutdown();
    return 0;
}
