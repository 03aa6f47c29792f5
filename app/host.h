// The host program's services: writing "Names.dat" for an input data file,
// following the progress file while a run goes on, and turning Ctrl-C into a
// stop request in the stop file.
#pragma once
#include <string>

// Writes "Names.dat" in dir naming input (a file in dir) and output files
// named after it. Refuses (returns false, with a reason) when a name would be
// longer than 75 characters or when "Names.dat" exists and replace is false.
bool WRITENAMES(const std::string& dir, const std::string& input, bool replace, std::string& why);

// Reads record rec (1-based) of "Names.dat" in the current directory, trailing
// blanks cut; empty when it cannot be read.
std::string NAMESREC(int rec);

// Empties the stop file when it holds a stop request left by an earlier run.
void CLEARSTOP(const std::string& stopfile);

// Starts the monitor thread: it shows every new progress message on standard
// output and writes "1" into the stop file at the first Ctrl-C (SIGINT).
void MONSTART(const std::string& progressfile, const std::string& stopfile, bool show);
// Stops the monitor and restores the default SIGINT handling.
void MONSTOP();
