// Repetition counting.
#pragma once

int CountRepetitions();
