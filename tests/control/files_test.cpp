// Files a careless or hostile "Names.dat" may name, and a disk that fills up:
// whole runs through the host program, each killed after a time limit so that
// a run that would never end fails its test instead of hanging the suite.
#include "control/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string host() {
  return std::string(TARNO_HOST);
}

// Record r of the default "Names.dat" names this file.
std::string f(int r) {
  return "f" + std::to_string(r) + ".txt";
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

} // namespace

TEST(SpecialFiles, AreRefusedWithFortyOneBeforeTheInputIsRead) {
  // Devices that never end or cannot be written, a FIFO, a folder: each one
  // as an output, the progress, stop or temporary summary file, or the input.
  struct Case {
    int rec;
    const char* target;
    const char* why;
  } cases[] = {
      {13, "/dev/zero", "the progress file: the host would read it whole"},
      {13, "/dev/full", "the progress file cannot be written"},
      {18, "/dev/zero", "the stop file: the host would read it whole before the run"},
      {18, "/dev/full", "the stop file"},
      {26, "/dev/zero", "the temporary summary: its copy would never end"},
      {26, "/dev/full", "the temporary summary"},
      {7, "pipe", "a FIFO as the output results file: writes block once it is full"},
      {18, "pipe", "a FIFO as the stop file: the stop check blocks on it"},
      {17, "pipe", "a FIFO as the pile results scratch file, opened by the solver"},
      {9, "sub", "a folder as the plot output file"},
      {20, "sub", "a folder as the stiffness matrix file, opened by the case loop"},
      {21, "sub", "a folder as the pile warnings file, opened by the cap solver"},
      {5, "/dev/zero", "a device as the input data file"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    fs::create_directory("sub");
    auto names = defaultnames();
    names[c.rec - 1] = c.target;
    writenames(names);
    writetext("in.dat", minimalinput());
    writetext(f(6), "AN ECHO OF AN EARLIER RUN\n");
    const int rc = runshell(host() + " . --quiet 2> err.txt", 30);
    EXPECT_EQ(rc, 41) << c.why;
    const std::string run = readtext(f(10));
    EXPECT_TRUE(contains(run, "**** FATAL ERROR ****")) << c.why << "\n" << run;
    EXPECT_TRUE(contains(run, "FILE: " + std::string(c.target))) << c.why << "\n" << run;
    EXPECT_TRUE(contains(run, "RECORD " + std::to_string(c.rec) + " OF Names.dat")) << c.why;
    EXPECT_TRUE(contains(run, "NOT A REGULAR FILE")) << c.why << "\n" << run;
    EXPECT_TRUE(contains(run, "* ERROR IN ANALYSIS *")) << c.why;
    // Found before the input is read and before any report is written.
    EXPECT_FALSE(contains(run, "READING")) << c.why;
    EXPECT_EQ(readtext(f(6)), "AN ECHO OF AN EARLIER RUN\n") << c.why;
  }
}

TEST(SpecialFiles, NamesDatThatIsNotARegularFileIsRefusedWithForty) {
  TempDir tmp;
  ASSERT_EQ(::mkfifo("Names.dat", 0644), 0);
  EXPECT_EQ(runshell(host() + " . --quiet 2> err.txt", 30), 40);
  EXPECT_TRUE(contains(readtext("err.txt"), "Names.dat")) << readtext("err.txt");
}

TEST(WriteFailure, StopsTheRunBeforeTheNextLoadCase) {
  // The 3 x 3 example writes several hundred kilobytes of results per load
  // case; with a file-size limit of 64 KiB a write of load case 1 fails (the
  // runtime file stays far below the limit). The run must end at its next
  // status test with 41, not compute the other load case and the
  // combination first.
  TempDir tmp;
  const std::string ex = std::string(TARNO_EXAMPLES) + "/group3x3/";
  fs::copy_file(ex + "Names.dat", "Names.dat");
  fs::copy_file(ex + "group3x3.inp", "group3x3.inp");
  // bash counts ulimit -f in KiB (a POSIX sh may count 512-byte blocks).
  const int rc = runshell("bash -c 'ulimit -f 64 && exec " + host() + " . --quiet'", 120);
  EXPECT_EQ(rc, 41);
  const std::string run = readtext("group3x3.run");
  EXPECT_TRUE(contains(run, "A FILE CANNOT BE WRITTEN")) << run;
  EXPECT_TRUE(contains(run, "LOAD CASE :     1"));
  EXPECT_FALSE(contains(run, "LOAD CASE :     2")) << "the run went on after the failed write";
  EXPECT_FALSE(contains(run, "LOAD COMB. :     1"));
  // The end-of-run report still closes the runtime file.
  auto l = lines(run);
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[l.size() - 2].substr(0, 24), "     Execution Time    :");
  EXPECT_TRUE(contains(run, "    A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN"));
  // What was written before the failure stays.
  EXPECT_EQ(fs::file_size("group3x3.cmp"), 64u * 1024u);
}
