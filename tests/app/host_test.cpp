// The host program: "Names.dat" for an input data file, a whole run through
// the program, and Ctrl-C turned into a stop request.
#include "control/run.h"
#include "control/test_support.h"
#include "host.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace {

std::string host() {
  return std::string(TARNO_HOST);
}

// The closing message ENDRUN writes for status, as the host's help shows it:
// the lines between the blank line and the time report, without the error
// heading, their blanks and the stars around them, joined by one blank.
std::string closing_of(int status) {
  TempDir tmp;
  EXPECT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  RUNTIM.TRUN = 0.25;
  RUNTIM.NTHMAX = 1;
  RUNTIM.NPROC = 4;
  ENDRUN(status);
  std::string joined;
  for (const std::string& line : lines(readtext("run.txt"))) {
    if (line.find("Execution Time") != std::string::npos) break;
    const size_t a = line.find_first_not_of(" *");
    if (a == std::string::npos || line.find("* ERROR IN ANALYSIS *") != std::string::npos) continue;
    const size_t b = line.find_last_not_of(" *");
    joined += (joined.empty() ? "" : " ") + line.substr(a, b - a + 1);
  }
  return joined;
}

// Writes an input file and "Names.dat" for it as the host would, then
// points record rec at target.
void namesWith(int rec, const std::string& target) {
  writetext("case1.inp", minimalinput());
  std::string why;
  ASSERT_TRUE(write_names_file(".", "case1.inp", false, why)) << why;
  auto names = lines(readtext("Names.dat"));
  names[rec - 1] = target;
  writenames(names);
}

} // namespace

TEST(Host, FileArgumentWritesNamesAndRuns) {
  TempDir tmp;
  writetext("case1.inp", minimalinput());
  std::string cmd = std::string(TARNO_HOST) + " case1.inp --quiet";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto names = lines(readtext("Names.dat"));
  ASSERT_EQ(names.size(), 27u);
  EXPECT_EQ(names[4], "case1.inp");
  EXPECT_EQ(names[9], "case1.run");
  EXPECT_NE(readtext("case1.run").find("ANALYSIS COMPLETED"), std::string::npos);
  // An existing "Names.dat" is replaced only on request.
  writetext("Names.dat", "KEEP\n");
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_EQ(readtext("Names.dat"), "KEEP\n");
  ASSERT_EQ(std::system((cmd + " --replace-names").c_str()), 0);
  EXPECT_EQ(lines(readtext("Names.dat")).size(), 27u);
}

TEST(Host, DirectoryArgumentClearsAStaleStopRequest) {
  TempDir tmp;
  writetext("case1.inp", minimalinput());
  std::string why;
  ASSERT_TRUE(write_names_file(".", "case1.inp", false, why)) << why;
  writetext("case1.stp", "1\n");
  std::string cmd = std::string(TARNO_HOST) + " . --quiet";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(Host, NamesLongerThanSeventyFiveCharactersAreRefused) {
  TempDir tmp;
  std::string why;
  EXPECT_FALSE(write_names_file(".", std::string(74, 'a') + ".inp", false, why));
  EXPECT_FALSE(exists("Names.dat"));
  EXPECT_TRUE(write_names_file(".", std::string(71, 'a') + ".inp", false, why)) << why;
}

TEST(Host, CtrlCWritesAStopRequest) {
  TempDir tmp;
  start_progress_monitor("prog.txt", "stop.txt", false);
  std::raise(SIGINT);
  std::string content;
  for (int i = 0; i < 100 && content.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    content = readtext("stop.txt");
  }
  stop_progress_monitor();
  EXPECT_EQ(content, "1\n");
}

TEST(Host, HelpAndVersionAnswerAndExitZero) {
  TempDir tmp;
  ASSERT_EQ(runshell(host() + " --help > help.txt 2> err.txt", 30), 0);
  const std::string help = readtext("help.txt");
  EXPECT_EQ(readtext("err.txt"), "");
  ASSERT_EQ(runshell(host() + " -h > h.txt", 30), 0);
  EXPECT_EQ(readtext("h.txt"), help);
  auto l = lines(help);
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0].rfind("usage: tarno", 0), 0u) << help;
  for (const char* section : {"Options:", "Files (", "Exit status:", "Example:"}) {
    int n = 0;
    for (const std::string& line : l)
      if (line.rfind(section, 0) == 0) ++n;
    EXPECT_EQ(n, 1) << section << "\n" << help;
  }
  // One line per option, each starting with the option (and its short form).
  for (const char* opt : {"--replace-names", "--quiet", "-h, --help", "-V, --version"}) {
    int n = 0;
    for (const std::string& line : l)
      if (line.rfind(std::string("  ") + opt + " ", 0) == 0) ++n;
    EXPECT_EQ(n, 1) << opt << "\n" << help;
  }
  for (const char* v : {" --version", " -V"}) {
    ASSERT_EQ(runshell(host() + v + " > version.txt", 30), 0) << v;
    EXPECT_EQ(readtext("version.txt"), std::string("tarno ") + HOSTVERSION + "\n") << v;
  }
  // An option it does not know is refused, not taken for a file name.
  for (const char* opt : {"--frobnicate", "-x"}) {
    EXPECT_EQ(runshell(host() + " " + opt + " 2> err.txt", 30), 2) << opt;
    EXPECT_NE(readtext("err.txt").find(std::string("unknown option ") + opt), std::string::npos);
    EXPECT_NE(readtext("err.txt").find("usage: tarno"), std::string::npos);
  }
}

TEST(Host, HelpListsEveryStatusTheEndOfRunReportKnows) {
  // The statuses the end-of-run report has a message for, found by running
  // ENDRUN on every code from 0 to 99: each must be a row of the help's
  // exit-status table, with the message that closes the runtime file.
  std::map<int, std::string> known;
  for (int code = 0; code < 100; ++code) {
    const std::string m = closing_of(code);
    if (m.find("UNKNOWN CODE") == std::string::npos) known[code] = m;
  }
  ASSERT_GE(known.size(), 25u);
  TempDir tmp;
  ASSERT_EQ(runshell(host() + " --help > help.txt", 30), 0);
  std::map<int, std::string> rows; // code: its text, continuation lines joined
  bool in = false;
  int last = -1;
  for (const std::string& line : lines(readtext("help.txt"))) {
    if (line == "Exit status:") {
      in = true;
      continue;
    }
    if (!in) continue;
    if (line.empty()) break;
    int code = -1;
    char meaning[200] = "";
    if (std::sscanf(line.c_str(), "  %d %199[^\n]", &code, meaning) == 2) {
      EXPECT_EQ(rows.count(code), 0u) << "code " << code << " listed twice";
      EXPECT_GT(code, last) << "codes in order";
      rows[code] = meaning;
      last = code;
    } else if (line.rfind("      ", 0) == 0 && last >= 0) {
      rows[last] += " " + line.substr(6);
    }
  }
  for (const auto& [code, message] : known) {
    ASSERT_EQ(rows.count(code), 1u) << "code " << code << " (" << message << ") missing";
    EXPECT_EQ(rows[code], message) << "code " << code;
  }
  // Beyond them only 2, the command line's status.
  ASSERT_EQ(rows.count(2), 1u);
  EXPECT_NE(rows[2].find("command line"), std::string::npos);
  EXPECT_EQ(rows.size(), known.size() + 1);
}

TEST(Host, AFolderWithoutNamesEndsWithFortyAFileItCannotNameWithTwo) {
  // What the help says of 2 and 40.
  TempDir tmp;
  ASSERT_EQ(::mkdir("empty", 0755), 0);
  EXPECT_EQ(runshell(host() + " empty --quiet 2> err.txt", 30), 40);
  EXPECT_EQ(runshell(host() + " missing.inp --quiet 2> err.txt", 30), 2);
  EXPECT_NE(readtext("err.txt").find("missing.inp"), std::string::npos);
  writetext("case1.inp", minimalinput());
  writetext("Names.dat", "MINE\n");
  EXPECT_EQ(runshell(host() + " case1.inp --quiet 2> err.txt", 30), 2);
  EXPECT_EQ(runshell(host() + " --quiet 2> err.txt", 30), 2);
  EXPECT_EQ(runshell(host() + " a.inp b.inp 2> err.txt", 30), 2);
}

TEST(Host, NamesWrittenByTarnoAreReplacedForAnyInput) {
  TempDir tmp;
  writetext("a.inp", minimalinput());
  writetext("b.inp", minimalinput());
  const std::string runa = host() + " a.inp --quiet";
  ASSERT_EQ(runshell(host() + " b.inp --quiet", 60), 0);
  EXPECT_EQ(readtext("Names.dat"), names_text("b.inp"));
  // Another input in the same folder: the "Names.dat" of b.inp was written
  // by tarno, so it gives way without --replace-names.
  ASSERT_EQ(runshell(runa, 60), 0);
  EXPECT_EQ(readtext("Names.dat"), names_text("a.inp"));
  // The same input again.
  ASSERT_EQ(runshell(runa, 60), 0);
  const std::string names1 = readtext("Names.dat");
  EXPECT_EQ(names1, names_text("a.inp"));
  // One that tarno did not write still needs the request, with a message
  // that names it: a record changed by hand, one line more, another
  // version, a file name with a folder.
  struct Case {
    int rec; // 0: one more line at the end
    const char* text;
    const char* why;
  } cases[] = {
      {1, "2.0", "another version text"},
      {8, "results.out", "an output renamed by hand"},
      {0, "extra", "a 28th line"},
      {2, "note", "a record that tarno leaves empty"},
  };
  for (const Case& c : cases) {
    auto edited = lines(names1);
    if (c.rec == 0) {
      edited.push_back(c.text);
    } else {
      edited[c.rec - 1] = c.text;
    }
    writenames(edited);
    const std::string handmade = readtext("Names.dat");
    EXPECT_FALSE(written_by_tarno(handmade)) << c.why;
    EXPECT_EQ(runshell(host() + " b.inp --quiet 2> err.txt", 60), 2) << c.why;
    EXPECT_EQ(readtext("Names.dat"), handmade) << c.why;
    EXPECT_NE(readtext("err.txt").find("--replace-names"), std::string::npos) << c.why;
  }
  EXPECT_EQ(runshell(host() + " b.inp --quiet --replace-names", 60), 0);
  EXPECT_EQ(lines(readtext("Names.dat"))[4], "b.inp");
}

TEST(Host, PrintedPathsHaveNoDoubleSlash) {
  struct Case {
    const char* dir;
    const char* name;
    const char* shown;
  } cases[] = {
      {".", "a.run", "a.run"},          {"", "a.run", "a.run"},
      {"./", "a.run", "a.run"},         {"sub/", "a.run", "sub/a.run"},
      {"sub", "a.run", "sub/a.run"},    {"sub//", "a.run", "sub/a.run"},
      {"x//y/", "a.run", "x/y/a.run"},  {"sub/", "/abs/a.run", "/abs/a.run"},
      {"/", "a.run", "/a.run"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown_path(c.dir, c.name), c.shown) << c.dir << " + " << c.name;
  // Through the program: a hand-made "Names.dat" in a folder reached with a
  // trailing and a doubled slash.
  TempDir tmp;
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  writetext("sub/case1.inp", minimalinput());
  writetext("sub/Names.dat", "MINE\n");
  for (const char* arg : {"sub/case1.inp", "sub//case1.inp", "./sub/case1.inp"}) {
    EXPECT_EQ(runshell(host() + " " + arg + " --quiet 2> err.txt", 60), 2) << arg;
    const std::string err = readtext("err.txt");
    EXPECT_NE(err.find("sub/Names.dat exists"), std::string::npos) << arg << ": " << err;
    EXPECT_EQ(err.find("//"), std::string::npos) << arg << ": " << err;
  }
}

TEST(Host, ARerunShowsNoProgressLineOfTheEarlierRun) {
  // The progress file holds the last message of an earlier run until the
  // engine writes its first one; the monitor, started just before the
  // engine, must not show it. Several runs, since the old text showed up in
  // most runs but not all.
  TempDir tmp;
  writetext("case1.inp", minimalinput());
  std::string why;
  ASSERT_TRUE(write_names_file(".", "case1.inp", false, why)) << why;
  const std::string old = "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED OF AN EARLIER RUN";
  for (int run = 0; run < 5; ++run) {
    writetext("case1.prg", old + "\n");
    ASSERT_EQ(runshell(host() + " case1.inp > out.txt", 60), 0);
    const std::string out = readtext("out.txt");
    EXPECT_EQ(out.find("EARLIER RUN"), std::string::npos) << out;
    auto l = lines(out);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], " - ANALYSIS STARTED") << out;
  }
}

TEST(Host, ProgressAndStopFilesThatNeverEndAreNotReadWhole) {
  // Devices that never end, as the progress file (record 13) and the stop
  // file (record 18): the host reads a few hundred bytes of a regular file
  // and nothing of anything else, so it neither hangs nor fills its memory.
  struct Case {
    int rec;
    const char* target;
  } cases[] = {{13, "/dev/zero"}, {13, "/dev/full"}, {18, "/dev/zero"}, {18, "/dev/full"}};
  for (const Case& c : cases) {
    TempDir tmp;
    namesWith(c.rec, c.target);
    const int rc = runshell(host() + " . --quiet", 20);
    EXPECT_LT(rc, 128) << "record " << c.rec << " " << c.target << ": ended by a signal";
  }
}

TEST(Host, BoundedReadsTakeRegularFilesOnly) {
  TempDir tmp;
  std::string text;
  writetext("big.txt", std::string(10000, 'x'));
  ASSERT_TRUE(read_regular("big.txt", 300, text));
  EXPECT_EQ(text.size(), 300u);
  EXPECT_FALSE(read_regular("/dev/zero", 300, text));
  EXPECT_FALSE(read_regular(".", 300, text));
  EXPECT_FALSE(read_regular("missing.txt", 300, text));
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  EXPECT_FALSE(read_regular("pipe", 300, text)); // and returns at once
  EXPECT_TRUE(text.empty());
  // Ctrl-C with a pipe as the stop file: nothing is written, nothing waits.
  start_progress_monitor("prog.txt", "pipe", false);
  std::raise(SIGINT);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  stop_progress_monitor();
}
