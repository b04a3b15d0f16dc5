// What the fuzz harnesses share: the engine started once per process, an
// input written to a file for the readers that open one, and a stop that a
// fuzzer reports as a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

void StartEngineOnce();

// The folder of this process's files, with its trailing separator.
const std::string& FuzzFolder();

// Writes the input to a file of that name in the folder; returns its path.
std::string WriteInputFile(const uint8_t* data, size_t size, const char* name);

// Ends the process with a fault the fuzzer records, when the condition fails.
void Require(bool condition, const char* what);

// The position is consistent, has no pawn on an end rank and no square
// count below zero.
void RequireSoundPosition();
