// Texts between the program's UTF-8 strings and the UTF-16 of the wide
// Windows calls, so that any name the system allows can be reached.
#pragma once

#include <string>

std::wstring WideText(const char* utf8);
std::string Utf8Text(const wchar_t* wide);
