// Test support: a fresh working directory per test, a "Names.dat" writer and
// file helpers.
#pragma once
#include <string>
#include <vector>

// Creates an empty temporary directory and enters it; leaves and removes it
// on destruction.
class TempDir {
public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return dir_; }

private:
  std::string dir_;
  std::string old_;
};

// The 27 records of a "Names.dat" with the default file names used by tests
// (input "in.dat", outputs "f06.txt" .. "f27.txt" by record number).
std::vector<std::string> defaultnames(const std::string& input = "in.dat");
void writenames(const std::vector<std::string>& records);
std::string readtext(const std::string& path);
void writetext(const std::string& path, const std::string& text);
bool exists(const std::string& path);
// The smallest complete input data file (every count 0).
std::string minimalinput();
// The text of file in the folder of the bundled example name.
std::string example_file(const std::string& name, const std::string& file);
// The text with its line n (from 1) replaced by repl, which may hold
// several lines.
std::string withline(const std::string& text, int n, const std::string& repl);

// The lines of a text (without line ends).
std::vector<std::string> lines(const std::string& text);
// The numbers of a line, read one after the other up to the first blank-
// separated word that is not one.
std::vector<double> line_numbers(const std::string& line);
// x as a number of an input data file, with the 17 significant digits that
// read back as x.
std::string num(double x);

// Whether a report line changes from run to run without any change of the
// analysis (the date and clock time, execution times, processor counts):
// comparisons of whole runs mask these lines.
bool masked_report_line(const std::string& line);

// Runs cmd with /bin/sh in the current directory, killed after seconds.
// Returns its exit status, or 128 + the signal that ended it (137 when it
// was killed for taking too long).
int runshell(const std::string& cmd, int seconds);
