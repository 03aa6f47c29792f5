// Files a careless or hostile "Names.dat" may name, and a disk that fills up:
// whole runs through the host program, each killed after a time limit so that
// a run that would never end fails its test instead of hanging the suite.
#include "control/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

// The number that follows `key` on the last line of `text` holding it, or -1.
int lastnumberafter(const std::string& text, const std::string& key) {
  int found = -1;
  for (const std::string& line : lines(text)) {
    const auto at = line.find(key);
    if (at != std::string::npos) found = std::atoi(line.c_str() + at + key.size());
  }
  return found;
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
    // Found before the input is read and before any report is written: the
    // echo holds nothing, and the end of the run has emptied the earlier
    // run's echo, as it empties every output that a run does not write.
    EXPECT_FALSE(contains(run, "READING")) << c.why;
    EXPECT_EQ(readtext(f(6)), "") << c.why;
  }
}

TEST(SpecialFiles, NamesDatThatIsNotARegularFileIsRefusedWithForty) {
  TempDir tmp;
  ASSERT_EQ(::mkfifo("Names.dat", 0644), 0);
  EXPECT_EQ(runshell(host() + " . --quiet 2> err.txt", 30), 40);
  EXPECT_TRUE(contains(readtext("err.txt"), "Names.dat")) << readtext("err.txt");
}

TEST(WriteFailure, StopsTheRunBeforeTheNextLoadCase) {
  // The 3 x 3 example writes its generated axial curves (about 62 KiB) after the
  // input and before the load cases, then several hundred kilobytes of
  // results per load case; the runtime file stays far below either limit.
  // The run must end at its next status test with 41, not compute the
  // following load cases and the combination first.
  struct Case {
    int limitkib;
    const char* failing; // the file the limit cuts short
    int lastcase;        // the last load case the run may start, 0 for none
    const char* why;
  } cases[] = {
      {64, "group3x3.cmp", 1, "a result write of load case 1 fails: no load case 2"},
      {60, "group3x3.axp", 0,
       "the curves file fails when pushed to the disk before load case 1, "
       "its content being below one write buffer: no load case at all"},
  };
  const std::string ex = std::string(TARNO_EXAMPLES) + "/group3x3/";
  for (const Case& c : cases) {
    TempDir tmp;
    fs::copy_file(ex + "Names.dat", "Names.dat");
    fs::copy_file(ex + "group3x3.inp", "group3x3.inp");
    // bash counts ulimit -f in KiB (a POSIX sh may count 512-byte blocks).
    const std::string limit = std::to_string(c.limitkib);
    const int rc =
        runshell("bash -c 'ulimit -f " + limit + " && exec " + host() + " . --quiet'", 120);
    EXPECT_EQ(rc, 41) << c.why;
    const std::string run = readtext("group3x3.run");
    EXPECT_TRUE(contains(run, "A FILE CANNOT BE WRITTEN")) << c.why << "\n" << run;
    EXPECT_TRUE(contains(run, "FILE: " + std::string(c.failing))) << c.why << "\n" << run;
    auto casehead = [](int i) {
      std::string n = std::to_string(i);
      return "LOAD CASE : " + std::string(5 - n.size(), ' ') + n;
    };
    if (c.lastcase > 0) {
      EXPECT_TRUE(contains(run, casehead(c.lastcase))) << c.why;
    }
    EXPECT_FALSE(contains(run, casehead(c.lastcase + 1)))
        << c.why << ": the run went on after the failed write\n"
        << run;
    EXPECT_FALSE(contains(run, "LOAD COMB. :     1")) << c.why;
    // The end-of-run report still closes the runtime file.
    auto l = lines(run);
    ASSERT_GE(l.size(), 2u) << c.why;
    EXPECT_EQ(l[l.size() - 2].substr(0, 24), "     Execution Time    :") << c.why;
    EXPECT_TRUE(contains(run, "    A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN")) << c.why;
    // What was written before the failure stays.
    EXPECT_EQ(fs::file_size(c.failing), c.limitkib * 1024u) << c.why;
  }
}

TEST(WriteFailure, DuringTheCapIterationsStopsTheRunAtTheNextIteration) {
  // The solver dump file takes every cap iteration's matrix and vectors and
  // reaches the disk a 64 KiB buffer at a time. With a file-size limit just
  // above the largest file written before the load cases (the generated
  // axial curves), the dump's first buffer fails in the middle of load
  // case 1's cap iterations, long before any result of the case is written.
  // The cap solver's status test at the start of the next iteration must end
  // the run with 41: no further iteration, no result pass, no other case.
  struct Case {
    const char* example;
    int limitkib; // above the generated-curves file, below one dump buffer
    const char* why;
  } cases[] = {
      {"capflex3d", 53, "the three-dimensional cap solver (CAPSOL)"},
      {"captarget2d", 62, "the two-dimensional cap solver (CAPSOL2D)"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const std::string name = c.example;
    const std::string ex = std::string(TARNO_EXAMPLES) + "/" + name + "/";
    fs::copy_file(ex + "Names.dat", "Names.dat");
    fs::copy_file(ex + name + ".inp", name + ".inp");
    const std::string limit = std::to_string(c.limitkib);
    const int rc =
        runshell("bash -c 'ulimit -f " + limit + " && exec " + host() + " . --quiet'", 120);
    EXPECT_EQ(rc, 41) << c.why;
    const std::string run = readtext(name + ".run");
    EXPECT_TRUE(contains(run, "A FILE CANNOT BE WRITTEN")) << c.why << "\n" << run;
    EXPECT_TRUE(contains(run, "FILE: " + name + ".dmp")) << c.why;
    EXPECT_TRUE(contains(run, "RECORD 22 OF Names.dat")) << c.why;
    // Stopped inside load case 1: its cap iterations never finished and
    // nothing of its results reached the reports.
    EXPECT_TRUE(contains(run, "LOAD CASE :     1")) << c.why;
    EXPECT_FALSE(contains(run, "FINISHED")) << c.why << ": the iterations went on\n" << run;
    EXPECT_FALSE(contains(run, "LOAD CASE :     2")) << c.why;
    EXPECT_FALSE(contains(readtext(name + ".out"), "TABLE L")) << c.why;
    // The runtime file, flushed line by line, shows the iteration whose dump
    // failed; the progress file names the iteration where the run stopped:
    // the same load step, at most one iteration further.
    const std::string prg = readtext(name + ".prg");
    const int lastiteration = lastnumberafter(run, "ITERATION ");
    EXPECT_GE(lastiteration, 1) << c.why;
    EXPECT_EQ(lastnumberafter(prg, "STEP:"), lastnumberafter(run, "STEP ")) << c.why << "\n" << prg;
    const int stopiteration = lastnumberafter(prg, "ITERATION:");
    EXPECT_GE(stopiteration, lastiteration) << c.why << "\n" << prg;
    EXPECT_LE(stopiteration, lastiteration + 1) << c.why << "\n" << prg;
    // The end-of-run report still closes the runtime file.
    auto l = lines(run);
    ASSERT_GE(l.size(), 2u) << c.why;
    EXPECT_EQ(l[l.size() - 2].substr(0, 24), "     Execution Time    :") << c.why;
    EXPECT_TRUE(contains(run, "    A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN")) << c.why;
    // What was written before the failure stays, up to the limit.
    EXPECT_EQ(fs::file_size(name + ".dmp"), c.limitkib * 1024u) << c.why;
    EXPECT_EQ(readtext(name + ".dmp").substr(0, 18), "LOAD CASE :     1\n") << c.why;
  }
}
