// Helper searches beside the selective search: more searches of the same
// position, each on a thread and in a context of its own, all sharing the
// main search's table, so that what they store leads the main search, which
// alone answers. Half of them start a ply deeper, so that the searches do not
// all walk the same tree in step.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "../position/position.h"
#include "state.h"

constexpr int THREADS_MIN = 1;
constexpr int THREADS_MAX = 64;

class SearchHelpers {
  public:
    SearchHelpers();
    ~SearchHelpers();
    SearchHelpers(const SearchHelpers&) = delete;
    SearchHelpers& operator=(const SearchHelpers&) = delete;

    // Threads in all, the main search's among them (brought into
    // THREADS_MIN..THREADS_MAX); the helpers' contexts are made here, never
    // while they run.
    void SetThreads(int threads);
    int Threads() const { return static_cast<int>(helpers.size()) + 1; }

    // Starts the helpers on copies of pos for side, with the main search's
    // table, settings and root restriction; they search until Stop, and add
    // their nodes to main.helperNodes as they go. Only the selective search at
    // full strength has helpers: with the classic one or a level, nothing starts.
    void Start(SearchContext& main, const Position& pos, int side);
    // Stops the helpers and waits for their threads.
    void Stop();

  private:
    struct Helper;
    std::vector<std::unique_ptr<Helper>> helpers;
    std::vector<std::thread> running;
};
