// Test support for the input echo: the input records filled directly (as
// the reader and UNITCONV would leave them, in analysis units) and the text
// that an echo step writes to the output echo file.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Zeroes the input records and the derived model, sets the six group
// reduction factors of every pile slot to 1.0 (as the reader does), and sets
// the unit system, analysis type and captions.
void ECHORESET(int iunits, int ndim, int ikips = 0);

// Runs f with the output echo file open on "echo.txt" in the current
// directory (a TempDir) and returns the lines it wrote.
std::vector<std::string> ECHOLINES(const std::function<void()>& f);

std::string sp(int n);
// A text padded with blanks to n characters.
std::string pad(const std::string& s, size_t n);
// Copies a text into a fixed-length blank-padded field.
void setname(char* field, int len, const std::string& s);
