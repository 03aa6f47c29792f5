// The host program: "Names.dat" for an input data file, a whole run through
// the program, and Ctrl-C turned into a stop request.
#include "control/run.h"
#include "control/test_support.h"
#include "host.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

TEST(Host, TheLimitOfANameCountsBytesAndSaysSo) {
  // 36 letters é and ".inp": 40 letters in 76 bytes, refused by a message
  // that counts what it limits; 35 of them (74 bytes) are taken.
  TempDir tmp;
  std::string e36;
  for (int k = 0; k < 36; ++k)
    e36 += "\xC3\xA9";
  std::string why;
  EXPECT_FALSE(write_names_file(".", e36 + ".inp", false, why));
  EXPECT_EQ(why,
            "the file names would be longer than 75 bytes (a letter such as \xC3\xA9 takes two)");
  EXPECT_TRUE(write_names_file(".", e36.substr(2) + ".inp", false, why)) << why;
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

// The line that answers the first Ctrl-C reaches standard output at once,
// also when it is a file: a second Ctrl-C ends the program without
// flushing stdio, and the line was lost with it (tarno > log, stopped twice).
TEST(Host, TheStopRequestLineIsWrittenBeforeASecondCtrlCCouldEndTheProgram) {
  TempDir tmp;
  std::fflush(stdout);
  const int saved = ::dup(1);
  ASSERT_GE(saved, 0);
  std::FILE* log = std::fopen("stdout.txt", "w");
  ASSERT_NE(log, nullptr);
  ::dup2(::fileno(log), 1);
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16); // as for a file or a pipe
  start_progress_monitor("prog.txt", "stop.txt", true);
  std::raise(SIGINT);
  std::string shown;
  for (int i = 0; i < 100 && shown.find("Stop requested") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    shown = readtext("stdout.txt");
  }
  stop_progress_monitor();
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  std::fclose(log);
  EXPECT_NE(shown.find("Stop requested: the analysis ends at its next check."), std::string::npos)
      << "standard output held: " << shown;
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
  // --replace-names goes with an input data file: a folder runs the
  // Names.dat it holds, which tarno neither writes nor replaces.
  std::filesystem::create_directory("dir");
  writetext("dir/Names.dat", "written by hand\n");
  EXPECT_EQ(runshell(host() + " dir --replace-names 2> err.txt", 30), 2);
  EXPECT_NE(readtext("err.txt").find("--replace-names goes with an input data file"),
            std::string::npos)
      << readtext("err.txt");
  EXPECT_EQ(readtext("dir/Names.dat"), "written by hand\n");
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
  EXPECT_NE(readtext("err.txt").find("tarno: run status 40: FILE Names.dat IS MISSING"),
            std::string::npos)
      << readtext("err.txt");
  EXPECT_EQ(runshell(host() + " missing.inp --quiet 2> err.txt", 30), 2);
  EXPECT_NE(readtext("err.txt").find("missing.inp"), std::string::npos);
  writetext("case1.inp", minimalinput());
  writetext("Names.dat", "MINE\n");
  EXPECT_EQ(runshell(host() + " case1.inp --quiet 2> err.txt", 30), 2);
  EXPECT_EQ(runshell(host() + " --quiet 2> err.txt", 30), 2);
  EXPECT_EQ(runshell(host() + " a.inp b.inp 2> err.txt", 30), 2);
}

TEST(Host, ANameLongerThanTheEngineTakesIsNeitherReadNorWritten) {
  // A stop file named by 257 bytes: cut to 256 it names an existing file
  // holding 1, which the host used to empty as a stale stop request before
  // the engine started (and then refused the name).
  TempDir tmp;
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  const std::string cut = "sub/" + std::string(252, 'x');
  writetext(cut, "1\n");
  namesWith(18, cut + "Z");
  EXPECT_EQ(runshell(host() + " . --quiet 2> err.txt", 30), 40) << readtext("err.txt");
  EXPECT_EQ(readtext(cut), "1\n");
  EXPECT_NE(readtext("err.txt").find("LINE 18: A FILE NAME LONGER THAN 256 BYTES"),
            std::string::npos)
      << readtext("err.txt");
  EXPECT_EQ(names_file_record(18), "");
  EXPECT_EQ(names_file_record(10), "case1.run");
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
      {".", "a.run", "a.run"},         {"", "a.run", "a.run"},
      {"./", "a.run", "a.run"},        {"sub/", "a.run", "sub/a.run"},
      {"sub", "a.run", "sub/a.run"},   {"sub//", "a.run", "sub/a.run"},
      {"x//y/", "a.run", "x/y/a.run"}, {"sub/", "/abs/a.run", "/abs/a.run"},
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

TEST(Host, AProgressMessageIsShownWholeWhileTheEngineReplacesIt) {
  // The engine replaces the message as the host reads it: it empties the
  // file and writes the next message in one write, here alternately a short
  // and a longer one, as a load case's STARTED line and its iteration lines
  // follow each other. Every message the host takes is one of the two,
  // whole: never the start of one joined to the end of the next, nor a
  // message cut short.
  TempDir tmp;
  const std::string shortmsg = "- ANALYSIS FOR LOAD CASE   1/  2 STARTED\n\n\n";
  const std::string longmsg = "- ANALYSIS FOR LOAD CASE   1/  2 ( 1/ 8 proc.)\n"
                              " STEP:    1 TCUR:    0.2500 ITERATION:    3\n\n";
  writetext("prog.txt", shortmsg);
  std::atomic<bool> done{false};
  std::thread engine([&] {
    for (int k = 0; k < 20000 && !done.load(); ++k) {
      const std::string& m = k % 2 == 0 ? longmsg : shortmsg;
      int fd = ::open("prog.txt", O_RDWR | O_CREAT, 0644);
      if (fd < 0) break;
      if (::ftruncate(fd, 0) != 0 || ::write(fd, m.data(), m.size()) != ssize_t(m.size())) {
        ::close(fd);
        break;
      }
      ::close(fd);
    }
    done.store(true);
  });
  int taken = 0;
  std::string bad;
  while (!done.load()) {
    std::string msg;
    ASSERT_TRUE(read_progress_message("prog.txt", 512, msg));
    if (msg.empty()) continue;
    ++taken;
    if (msg != shortmsg && msg != longmsg && bad.empty()) bad = msg;
  }
  done.store(true);
  engine.join();
  EXPECT_TRUE(bad.empty()) << "a torn message was taken:\n[" << bad << "]";
  EXPECT_GT(taken, 0);
}

namespace {

// The bundled example group3x3 with the values at the start of one line of
// its input changed (they must be there; the names of the fields follow
// them on the line).
std::string group3x3_with(const std::string& from, const std::string& to) {
  std::string text = readtext(std::string(TARNO_EXAMPLES) + "/group3x3/group3x3.inp");
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

} // namespace

TEST(HostConsole, AFailedRunShowsItsFatalBlockAndRuntimeFileQuietOrNot) {
  // The width of the pile cap, CAPWZ, given as "1x" in a folder reached
  // with a trailing slash: the console names the field, the line and the
  // runtime file by the path the user typed, with one slash.
  TempDir tmp;
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  writetext("sub/bad.inp", group3x3_with("\n11 11 3 0 0 0 ", "\n11 1x 3 0 0 0 "));
  for (const char* quiet : {"", " --quiet"}) {
    ASSERT_EQ(runshell(host() + " sub//bad.inp" + quiet + " > out.txt 2> err.txt", 60), 43)
        << quiet;
    const std::string err = readtext("err.txt");
    for (const char* want :
         {"tarno: run status 43: AN INPUT VALUE CANNOT BE READ OR USED\n",
          "\n **** FATAL ERROR ****\n", "\n LINE 6: NOT A NUMBER\n", "\n FIELD: CAPWZ\n",
          "\n TEXT READ: 1x\n", "\ntarno: the runtime file sub/bad.run holds the rest\n"})
      EXPECT_NE(err.find(want), std::string::npos) << quiet << ": " << want << "\n" << err;
    EXPECT_EQ(err.find("//"), std::string::npos) << err;
    // Nothing of the failure goes to standard output.
    EXPECT_EQ(readtext("out.txt").find("run status"), std::string::npos) << quiet;
  }
  EXPECT_EQ(readtext("out.txt"), "") << "--quiet shows no progress";
}

TEST(HostConsole, ACompletedRunListsItsWarningsUnlessQuiet) {
  // group3x3 with 9,000 kips along Y in load case 1 (60 in the example): the
  // cap settles 1,170 in, far beyond the 60 ft piles' load-settlement curves,
  // and the piles fail in bearing and in torsion in load case 1 and in the
  // combination, which holds it whole; load case 2 is the example's.
  TempDir tmp;
  writetext("y.inp",
            group3x3_with("\n900000 60000 0 0 0 0 0 0 0 ", "\n900000 9000000 0 0 0 0 0 0 0 "));
  ASSERT_EQ(runshell(host() + " y.inp > out.txt 2> err.txt", 120), 0);
  EXPECT_NE(readtext("out.txt").find("tarno: run status 0\n"), std::string::npos);
  // Standard output holds the progress messages and, last, the run status;
  // no other line of tarno's own goes there, so that a user who sends it
  // to a file still sees on the terminal all that needs attention.
  const auto out = lines(readtext("out.txt"));
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "tarno: run status 0");
  for (size_t k = 0; k + 1 < out.size(); ++k)
    EXPECT_NE(out[k].rfind("tarno:", 0), 0u) << out[k];
  EXPECT_EQ(readtext("err.txt"),
            "tarno: warning: piles may fail in bearing (1 load case, 1 load combination); "
            "see y.out\n"
            "tarno: warning: piles may fail in torsion (1 load case, 1 load combination); "
            "see y.out\n");
  // What the lines say is in the files.
  const std::string run = readtext("y.run");
  EXPECT_NE(run.find("SOME PILES MAY FAIL IN BEARING!"), std::string::npos);
  EXPECT_NE(readtext("y.out").find("SOME PILES MAY FAIL IN BEARING!"), std::string::npos);
  ASSERT_EQ(runshell(host() + " y.inp --quiet > out.txt 2> err.txt", 120), 0);
  EXPECT_EQ(readtext("err.txt"), "");
  EXPECT_EQ(readtext("out.txt"), "");
  // The example itself carries no warning.
  writetext("g.inp", group3x3_with("", ""));
  ASSERT_EQ(runshell(host() + " g.inp > out.txt 2> err.txt", 120), 0);
  EXPECT_EQ(readtext("err.txt"), "");
}

TEST(HostConsole, WarningsAreCountedOncePerCaseFromBothFiles) {
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  // The case status file: a title that looks like a record, codes 2, 3, 6,
  // 7 and 11 in cases and combinations, twice in one case (two solves of a
  // stiffness estimation), and records under an envelope heading, which
  // belong to no case.
  writetext("f11.txt", "COMPUTATION RESULTS\n"
                       "    3 NO CONVERGENCE ON PILE CAP TITLE\n"
                       "LOAD CASES RESULTS \n"
                       "LOAD CASE :     1\n"
                       "      STIFFNESS ESTIMATION, POINT :    1/   2 FACTOR :      0.50000\n"
                       "    3 NO CONVERGENCE ON PILE CAP\n"
                       "      STIFFNESS ESTIMATION, POINT :    2/   2 FACTOR :      1.00000\n"
                       "    3 NO CONVERGENCE ON PILE CAP\n"
                       "LOAD CASE :     2\n"
                       "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD\n"
                       "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000\n"
                       "    11 TARGET DEFLECTION NOT REACHED\n"
                       "LOAD CASE :    12\n"
                       "    7 SINGULAR STIFFNESS MATRIX \n"
                       "LOAD CASE ENV : 1\n"
                       "      MINIMUM ENVELOPE\n"
                       "    3 NO CONVERGENCE ON PILE CAP\n"
                       "LOAD COMBINATIONS RESULTS \n"
                       "LOAD COMB. :     1\n"
                       "    6 NO CONVERGENCE ON PILES   \n"
                       "    1 ANALYSIS COMPLETED\n");
  // The runtime file: warnings of the three- and two-dimensional solvers,
  // with and without curves extended, the partial load (no case status
  // record) and the imbalance of a flexible cap, a warning before the first
  // case, a case name that holds a warning's text, and soil codes outside 1
  // to 14 (one line for the whole run, whatever the number of layers; a
  // line that only begins like that warning is none), pile heads whose soil
  // gives the cap no passive resistance, nonlinear sections without curves,
  // a two-dimensional run's flexible cap and the passive resistance that
  // the flexible cap does not take, whose line begins alike (each one line
  // for the run), and after the last
  // case the files that the end of the run could not empty (one line for
  // the run, pointing at the runtime file).
  writetext("f10.txt",
            "     READING SOIL LAYERS\n"
            "     ** WARNING **  SOIL LAYER  2: LSOIL = 15 IS NOT A SOIL CODE OF 1 TO 14;\n"
            "     ** WARNING **  SOIL LAYER  3: LSOIL = 0 IS NOT A SOIL CODE OF 1 TO 14;\n"
            "     SOIL LAYER  4 READ\n"
            "\n     ** WARNING **  THE SOIL AT THE PILE HEADS GIVES THE PILE CAP NO PASSIVE "
            "RESISTANCE:\n"
            "                    AT THE HEADS OF PILES 1 TO 9 (9 OF 9)\n"
            "     ** WARNING **  NONLINEAR CROSS SECTION   2 HAS NO MOMENT-CURVATURE CURVES "
            "ABOUT Z\n"
            "     ** WARNING **  NONLINEAR CROSS SECTION   3 HAS NO MOMENT-CURVATURE CURVES "
            "ABOUT Y\n"
            "     ** WARNING **  SOME PILES MAY FAIL IN TORSION!\n"
            "     **** WARNING ****\n"
            "     THE FLEXIBLE PILE CAP (ISLAB =  1) IS THREE-DIMENSIONAL ONLY:\n"
            "     THIS TWO-DIMENSIONAL ANALYSIS TREATS THE PILE CAP AS RIGID\n"
            "     ** WARNING **  NO PASSIVE EARTH RESISTANCE IS APPLIED ON THE PILE CAP:\n"
            "                    THE FLEXIBLE PILE CAP (ISLAB = 1) TAKES NONE, WHATEVER ICAP IS\n"
            "     LOAD CASE :     1\n"
            "     CASE NAME : SOME PILES MAY FAIL IN PULL OUT!\n"
            "     ** WARNING **  SOME PILES MAY FAIL IN BEARING!\n"
            "     ** WARNING **  SOME PILES MAY FAIL IN BEARING!\n"
            "     LOAD CASE :     2\n"
            "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!\n"
            "     ** WARNING **    TARNO COULD NOT GET SOLUTION FOR 100% OF THE LOAD\n"
            "     LOAD CASE :     3\n"
            "     ** WARNING **    TARNO COULD NOT GET SOLUTION FOR 100% OF THE LOAD\n"
            "     ** WARNING **    THE PILE FORCES DO NOT BALANCE THE LOAD ON THE FLEXIBLE CAP\n"
            "     LOAD COMB. :     1\n"
            "     ** WARNING **  SOME PILES REACHED MAXIMUM IN PULL OUT!\n"
            "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    1\n"
            "     LOAD COMB. :     2\n"
            "     ** WARNING **  SOME PILES REACHED MAXIMUM IN TORSION!\n"
            "\n     ** WARNING **  A FILE THAT THIS RUN DID NOT WRITE CANNOT BE EMPTIED\n"
            "                    FILE: f9.txt\n"
            "\n     ** WARNING **  A FILE THAT THIS RUN DID NOT WRITE CANNOT BE EMPTIED\n"
            "                    FILE: f24.txt\n"
            "     \n     ANALYSIS COMPLETED\n");
  EXPECT_EQ(
      warnings_report("f11.txt", "f10.txt", "sub/"),
      "tarno: warning: piles may fail in bearing (2 load cases); see sub/f7.txt\n"
      "tarno: warning: piles may fail in pull out (1 load combination); see sub/f7.txt\n"
      "tarno: warning: piles may fail in torsion (before the load cases, 1 load combination); "
      "see sub/f7.txt\n"
      "tarno: warning: no convergence on piles (1 load combination); see sub/f7.txt\n"
      "tarno: warning: no convergence on the pile cap (1 load case); see sub/f7.txt\n"
      "tarno: warning: singular stiffness matrix of the pile cap (1 load case); "
      "see sub/f7.txt\n"
      "tarno: warning: results for part of the load only (2 load cases); see sub/f7.txt\n"
      "tarno: warning: target deflection not reached, no pile-cap stiffness estimated at those "
      "points (1 load case); see sub/f7.txt\n"
      "tarno: warning: pile forces do not balance the load on the flexible cap (1 load case); "
      "see sub/f7.txt\n"
      "tarno: warning: soil codes outside 1 to 14 taken as soft clay without strength; "
      "see sub/f6.txt\n"
      "tarno: warning: no passive earth resistance is applied on the pile cap, whatever ICAP asks; "
      "see sub/f6.txt\n"
      "tarno: warning: the soil at some pile heads gives the pile cap no passive resistance; "
      "see sub/f6.txt\n"
      "tarno: warning: nonlinear cross sections without moment-curvature curves bend with their "
      "elastic EI; see sub/f6.txt\n"
      "tarno: warning: the flexible pile cap is three-dimensional only: this two-dimensional "
      "analysis treats the cap as rigid; see sub/f10.txt\n"
      "tarno: warning: a file that this run did not write cannot be emptied and holds an "
      "earlier run's content; see sub/f10.txt\n");
  // Files that are missing or not regular files hold no warning.
  EXPECT_EQ(warnings_report("missing.txt", "/dev/zero", "."), "");
}

TEST(HostConsole, FailureReportWithAndWithoutARuntimeFile) {
  // The status line, the reason the runtime file gives (reason_lines) and
  // the file's name; without a runtime file of this run, a line that says so.
  TempDir tmp;
  const std::string error = "     LOAD CASE :     1\n\n     **** WARNING ****\n     WHY\n"
                            "     \n     * ERROR IN ANALYSIS *\n     THE MESSAGE\n";
  const std::string stopped =
      "     LOAD CASE :     1\n     \n     *** ANALYSIS STOPPED BY USER ***\n";
  struct Case {
    int status;
    bool written;
    const char* runtime;
    std::string text;
    std::string want;
  } cases[] = {
      {40, false, "", "",
       "tarno: run status 40: FILE Names.dat IS MISSING, UNREADABLE OR SHORT\n"
       "tarno: this run wrote no runtime file\n"},
      {41, false, "r.txt", error,
       "tarno: run status 41: A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN\n"
       "tarno: this run wrote no runtime file (r.txt)\n"},
      {22, true, "r.txt", error,
       "tarno: run status 22: CURRENT DEPTH IS BEYOND THE EXTENT OF INPUT CURVE FOR UNIT WEIGHT\n"
       " **** WARNING ****\n WHY\ntarno: the runtime file r.txt holds the rest\n"},
      {4, true, "r.txt", stopped,
       "tarno: run status 4: ANALYSIS STOPPED BY USER\n"
       "tarno: the runtime file r.txt holds the rest\n"},
      {31, true, "r.txt", error,
       "tarno: run status 31: UNKNOWN CODE\n **** WARNING ****\n WHY\n"
       "tarno: the runtime file r.txt holds the rest\n"},
  };
  for (const Case& c : cases) {
    writetext("r.txt", c.text);
    EXPECT_EQ(failure_report(c.status, c.runtime, c.written, c.runtime), c.want) << c.status;
  }
}

TEST(HostConsole, ACapWithoutThePassiveResistanceItAnnouncesIsAWarningOfTheRun) {
  // group3x3 on a flexible cap (ISLAB 1, a 4 x 4 slab) with ICAP 1: TABLE B
  // names the passive resistance, which the flexible cap does not take; the
  // echo and the runtime file warn of it before the load cases, and the
  // console says it once, without counts, pointing at the echo.
  TempDir tmp;
  std::string text = group3x3_with("\n1 3 0 0 ", "\n1 3 1 1 ");
  const std::string cap = "\n11 11 3 0 0 0 ";
  const size_t at = text.find(cap);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + cap.size(), "\n0 0 4 4 3.6e6 0.2 ");
  writetext("f.inp", text);
  ASSERT_EQ(runshell(host() + " f.inp > out.txt 2> err.txt", 120), 0) << readtext("f.run");
  // (The coarse slab under the battered corner piles also leaves a load
  // imbalance, a warning of its own.)
  const std::string line = "tarno: warning: no passive earth resistance is applied on the pile "
                           "cap, whatever ICAP asks; see f.ech\n";
  const std::string err = readtext("err.txt");
  const size_t first = err.find(line);
  EXPECT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.rfind(line), first) << "once for the run";
  EXPECT_NE(readtext("f.ech").find("NO PASSIVE EARTH RESISTANCE IS APPLIED ON THE PILE CAP:"),
            std::string::npos);
}

TEST(HostConsole, ANumberReadAsZeroForItsSmallnessIsAWarningOfTheRun) {
  // group2d with DTMIN of load case 1 (line 10) as 1e-400, which reads as 0
  // as Fortran reads it; 0e-400 is zero as written and says nothing.
  for (const char* dtmin : {"1e-400", "0e-400"}) {
    TempDir tmp;
    writetext("g.inp", withline(example_file("group2d", "group2d.inp"), 10,
                                std::string("0.0001 0.0001 0.25 ") + dtmin));
    ASSERT_EQ(runshell(host() + " g.inp > out.txt 2> err.txt", 120), 0) << readtext("g.run");
    EXPECT_EQ(readtext("err.txt"),
              dtmin[0] == '1' ? "tarno: warning: numbers of the input too small for a double "
                                "were read as 0; see g.run\n"
                              : "")
        << dtmin;
  }
}

TEST(HostConsole, ATwoDimensionalRunOnAFlexibleCapSaysItsCapIsRigid) {
  // The two bored piles of 20 m under a strip cap (two dimensions) with
  // ISLAB 1 and its slab record: the analysis keeps the cap rigid and says
  // so in the runtime file; the console repeats it once, pointing at the
  // runtime file, and the same input with ISLAB 0 has no warning at all.
  for (int islab : {1, 0}) {
    TempDir tmp;
    std::string text = readtext(std::string(TARNO_TEST_DATA) + "/app/data/small2d_si.inp");
    const std::string opts = "\n2 2 0 0 ", cap = "\n4 2 1 0 0 0 ";
    const size_t o = text.find(opts);
    ASSERT_NE(o, std::string::npos);
    text.replace(o, opts.size(), "\n2 2 0 " + std::to_string(islab) + " ");
    const size_t c = text.find(cap);
    ASSERT_NE(c, std::string::npos);
    if (islab > 0) text.insert(text.find('\n', c + 1) + 1, "0 0 0 0 0 0\n");
    writetext("f.inp", text);
    ASSERT_EQ(runshell(host() + " f.inp > out.txt 2> err.txt", 120), 0) << readtext("f.run");
    EXPECT_EQ(readtext("err.txt"),
              islab > 0 ? "tarno: warning: the flexible pile cap is three-dimensional only: this "
                          "two-dimensional analysis treats the cap as rigid; see f.run\n"
                        : "");
  }
}

namespace {

// The test data's pinned example (four piles pinned to the cap at the
// corners of a 6 ft square, two load cases) with the piles given: one
// "G3RB" record (X Y Z ALPHA BETA THETA, head to ground) per pile.
std::string pinned_piles(const std::vector<std::string>& heads) {
  const std::string text = readtext(std::string(TARNO_TEST_DATA) + "/app/data/pinned3d_en.inp");
  const size_t a = text.find("ARRANGEMENT OF PILES\n"), b = text.find("PILE PROPERTIES\n");
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos);
  std::string piles = "ARRANGEMENT OF PILES\n" + std::to_string(heads.size()) + "\n";
  for (const std::string& h : heads)
    piles += "1 1 1 0 1 1 0 0 0 0\n0 0 1 1 1 1 1\n" + h + "\n";
  return text.substr(0, a) + piles + text.substr(b);
}

// The test data's two-dimensional example with one pinned row at Y = y m.
std::string pinned_row(const std::string& y) {
  const std::string text = readtext(std::string(TARNO_TEST_DATA) + "/app/data/small2d_si.inp");
  const size_t a = text.find("ARRANGEMENT OF PILE GROUPS\n"), b = text.find("PILE PROPERTIES\n");
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos);
  return text.substr(0, a) + "ARRANGEMENT OF PILE GROUPS\n1\n1 1 1 0 0 0 1\n0 0 1 1 1\n0 " + y +
         " 0 0\n" + text.substr(b);
}

} // namespace

TEST(HostConsole, ASingularCapMatrixIsShownWithTheFreedomsWithoutStiffness) {
  // Whole runs: a pinned head holds no rotation and no twist (both load
  // cases of the example meet it), piles in one line hold no turn about it;
  // four piles at the corners of a square hold the cap (no warning).
  const std::string cause = ", likely a single pile, or one line of piles, pinned to the cap";
  const struct {
    std::string input;
    std::string want;
    const char* why;
  } runs[] = {
      {pinned_piles({"0 0 0 0 90 0 0"}),
       "tarno: warning: singular stiffness matrix of the pile cap (2 load cases): the cap has "
       "no stiffness in ROTATION ABOUT X, Y AND Z (load cases 1 and 2)" +
           cause + "; see x.out\n",
       "one pinned pile at the origin"},
      {pinned_piles({"0 -3 0 0 90 0 0", "0 3 0 0 90 0 0"}),
       "tarno: warning: singular stiffness matrix of the pile cap (2 load cases): the cap has "
       "no stiffness in ROTATION ABOUT Y (load cases 1 and 2)" +
           cause + "; see x.out\n",
       "two pinned piles along Y"},
      {pinned_row("0"),
       "tarno: warning: singular stiffness matrix of the pile cap (1 load case): the cap has no "
       "stiffness in ROTATION (load case 1)" +
           cause + "; see x.out\n",
       "one pinned row in two dimensions"},
      {pinned_piles({"0 -3 -3 0 90 0 0", "0 3 -3 0 90 0 0", "0 -3 3 0 90 0 0", "0 3 3 0 90 0 0"}),
       "", "the example's four piles"},
  };
  for (const auto& r : runs) {
    TempDir tmp;
    writetext("x.inp", r.input);
    ASSERT_EQ(runshell(host() + " x.inp > out.txt 2> err.txt", 120), 0) << r.why;
    EXPECT_EQ(readtext("err.txt"), r.want) << r.why;
  }

  // The files: the status record 7 of a case, or 3 or 2 when piles were past
  // their curves (then also the singular matrix is named, beside the code's
  // own line); a case that met a singular matrix and still completed is not
  // counted. The findings under each warning, distinct, in the order of the
  // runtime file, each with the load cases and combinations that met it (a
  // solve may meet several: load case 5); a warning without findings (forces
  // that are not numbers) adds none.
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("f11.txt", "LOAD CASES RESULTS \n"
                       "LOAD CASE :     1\n    7 SINGULAR STIFFNESS MATRIX \n"
                       "LOAD CASE :     2\n    3 NO CONVERGENCE ON PILE CAP\n"
                       "LOAD CASE :     3\n    1 ANALYSIS COMPLETED\n"
                       "LOAD CASE :     4\n    7 SINGULAR STIFFNESS MATRIX \n"
                       "LOAD CASE :     5\n    7 SINGULAR STIFFNESS MATRIX \n"
                       "LOAD COMBINATIONS RESULTS \n"
                       "LOAD COMB. :     1\n    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD\n");
  const std::string warning = "\n\n     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n";
  const std::string m(20, ' ');
  const std::string rotations = m + "FREEDOMS WITHOUT STIFFNESS: ROTATION ABOUT Y AND Z\n" + m +
                                "LIKELY CAUSE: A SINGLE PILE, OR ONE LINE OF PILES, PINNED TO "
                                "THE CAP\n\n";
  const std::string vertical = m + "FREEDOMS WITHOUT STIFFNESS: VERTICAL\n\n";
  const std::string curves = m + "FREEDOMS WITHOUT STIFFNESS: VERTICAL\n" + m +
                             "LIKELY CAUSE: PILES PAST THE ENDS OF THEIR AXIAL LOAD-DISPLACEMENT "
                             "CURVES\n\n";
  writetext("f10.txt", "     LOAD CASE :     1\n" + warning + rotations + warning + rotations +
                           "     LOAD CASE :     2\n" + warning + vertical +
                           "     LOAD CASE :     3\n" + warning + m +
                           "FREEDOMS WITHOUT STIFFNESS: HORIZONTAL Z\n\n" +
                           "     LOAD CASE :     4\n" + warning + "\n" + m +
                           "FREEDOMS WITHOUT STIFFNESS: HORIZONTAL Y\n" +
                           "     LOAD CASE :     5\n" + warning + curves + warning + vertical +
                           "     LOAD COMB. :     1\n" + warning + rotations);
  EXPECT_EQ(warnings_report("f11.txt", "f10.txt", "."),
            "tarno: warning: no convergence on the pile cap (1 load case); see f7.txt\n"
            "tarno: warning: singular stiffness matrix of the pile cap (4 load cases, 1 load "
            "combination): the cap has no stiffness in ROTATION ABOUT Y AND Z (load case 1, load "
            "combination 1)" +
                cause +
                "; in VERTICAL (load cases 2 and 5); in VERTICAL (load case 5), likely piles past "
                "the ends of their axial load-displacement curves; see f7.txt\n"
                "tarno: warning: results for part of the load only (1 load combination); see "
                "f7.txt\n");
}

TEST(HostConsole, ASingularMatrixOfAFixedPileNamesTheCauseThatFits) {
  // group3d cut to one pile at the origin, fixed to the cap as the
  // example's are, load case 1 1000 lb down: case 2 carries the whole 400
  // kip on that pile, which settles past the end of its load-displacement
  // curve (its axial stiffness 1.6E-28 lb/in) and the cap matrix loses the
  // vertical freedom; the load is given up at 81.25 %. The warning named
  // the turn about Z (the rounding of the vertical row) and pinned heads,
  // which the pile does not have.
  std::string in = readtext(std::string(TARNO_EXAMPLES) + "/group3d/group3d.inp");
  const size_t a = in.find("4                           NG3"), b = in.find("PILE PROPERTIES");
  ASSERT_TRUE(a != std::string::npos && b != std::string::npos);
  in = in.substr(0, a) + "1\n2 2 1 0 0 0 0 0 1 1\n0 0 1 1 1 1 1\n0 0 0 0 90 0 0\n" + in.substr(b);
  const std::string load1 = "400000 40000 0 0 0 0 0 0 0 ";
  ASSERT_NE(in.find(load1), std::string::npos);
  in.replace(in.find(load1), load1.size(), "1000 0 0 0 0 0 0 0 0 ");
  TempDir tmp;
  writetext("x.inp", in);
  ASSERT_EQ(runshell(host() + " x.inp > out.txt 2> err.txt", 300), 0);
  const std::string rt = readtext("x.run"), res = readtext("x.out");
  const std::string block = "     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n" +
                            std::string(20, ' ') + "FREEDOMS WITHOUT STIFFNESS: VERTICAL\n" +
                            std::string(20, ' ') +
                            "LIKELY CAUSE: PILES PAST THE ENDS OF THEIR AXIAL LOAD-DISPLACEMENT "
                            "CURVES\n\n";
  EXPECT_NE(rt.find(block), std::string::npos) << rt;
  EXPECT_NE(res.find(block), std::string::npos);
  for (const std::string& text : {rt, res, readtext("err.txt")}) {
    EXPECT_EQ(text.find("PINNED"), std::string::npos);
    EXPECT_EQ(text.find("pinned"), std::string::npos);
    EXPECT_EQ(text.find("ROTATION ABOUT Z"), std::string::npos);
  }
  EXPECT_NE(readtext("x.sta").find("LOAD CASE :     2\n      ANALYSIS DUE TO TOTAL LOAD\n"
                                   "    2 SOLUTION AT    81.25 % OF THE TOTAL LOAD\n"),
            std::string::npos);
  EXPECT_NE(readtext("err.txt").find(
                "tarno: warning: singular stiffness matrix of the pile cap (1 load case, 1 load "
                "combination): the cap has no stiffness in VERTICAL (load case 2, load "
                "combination 1), likely piles past the ends of their axial load-displacement "
                "curves; see x.out\n"),
            std::string::npos)
      << readtext("err.txt");
}

TEST(HostConsole, EachFindingOfASingularMatrixNamesItsSolves) {
  // group3d with its values read as SI (IUNITS 2): four different findings
  // in three solves, which the line chained without saying whose each was:
  // load case 1 met two (HORIZONTAL Y, then VERTICAL, HORIZONTAL Y at a
  // later attempt), load case 2 and the combination one each.
  std::string in = readtext(std::string(TARNO_EXAMPLES) + "/group3d/group3d.inp");
  const std::string opts = "\n1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0 ";
  ASSERT_NE(in.find(opts), std::string::npos);
  in.replace(in.find(opts), 3, "\n2 ");
  TempDir tmp;
  writetext("x.inp", in);
  ASSERT_EQ(runshell(host() + " x.inp > out.txt 2> err.txt", 300), 0);
  const std::string err = readtext("err.txt");
  const std::string head = "tarno: warning: singular stiffness matrix of the pile cap (2 load "
                           "cases, 1 load combination): the cap has no stiffness in ";
  const size_t a = err.find(head);
  ASSERT_NE(a, std::string::npos) << err;
  const std::string line = err.substr(a + head.size(), err.find('\n', a) - a - head.size());
  std::vector<std::string> findings;
  for (size_t b = 0, e; b != std::string::npos; b = e == std::string::npos ? e : e + 5) {
    e = line.find("; in ", b);
    findings.push_back(line.substr(b, e == std::string::npos ? e : e - b));
  }
  const std::vector<std::string> want = {"HORIZONTAL Y (load case 1)",
                                         "VERTICAL, HORIZONTAL Y (load case 1)",
                                         "HORIZONTAL Z (load case 2)",
                                         "HORIZONTAL Y, HORIZONTAL Z, ROTATION ABOUT X (load "
                                         "combination 1)"};
  ASSERT_EQ(findings.size(), want.size()) << line;
  for (size_t k = 0; k < want.size(); ++k)
    EXPECT_EQ(findings[k].substr(0, want[k].size()), want[k]) << line;
}

TEST(HostConsole, ALoadIncrementThatIsNotPositiveIsShownAsALoadNotApplied) {
  // The solve is refused before any step: the case status file keeps its
  // code 3, and the results and runtime files say why; the console says so
  // instead of "no convergence on the pile cap". Load case 1 of the pinned
  // example with DTINC 0 (case 2 runs), the two-dimensional example with
  // -0.5.
  const std::string data = std::string(TARNO_TEST_DATA) + "/app/data/";
  std::string pinned = readtext(data + "pinned3d_en.inp");
  const std::string tol = "\n0.000001 0.0000001 1 0.01 ";
  ASSERT_NE(pinned.find(tol), std::string::npos);
  pinned.replace(pinned.find(tol), tol.size(), "\n0.000001 0.0000001 0 0.01 ");
  std::string small = readtext(data + "small2d_si.inp");
  const std::string tol2 = "\n0.0001 0.00001 0.25 0.01 ";
  ASSERT_NE(small.find(tol2), std::string::npos);
  small.replace(small.find(tol2), tol2.size(), "\n0.0001 0.00001 -0.5 0.01 ");
  const struct {
    std::string input;
    const char* dtinc; // as E12.4
    const char* why;
  } runs[] = {
      {pinned, "  0.0000E+00", "three dimensions, DTINC 0"},
      {small, " -5.0000E-01", "two dimensions, DTINC -0.5"},
  };
  for (const auto& r : runs) {
    TempDir tmp;
    writetext("x.inp", r.input);
    ASSERT_EQ(runshell(host() + " x.inp > out.txt 2> err.txt", 120), 0) << r.why;
    EXPECT_EQ(readtext("err.txt"), "tarno: warning: the load was not applied: the load increment "
                                   "factor DTINC is not positive (1 load case); see x.out\n")
        << r.why;
    const auto sta = lines(readtext("x.sta"));
    EXPECT_NE(std::find(sta.begin(), sta.end(), "    3 NO CONVERGENCE ON PILE CAP"), sta.end())
        << r.why;
    const std::string warning = std::string("     ** WARNING **  LOAD INCREMENT FACTOR DTINC =") +
                                r.dtinc + " IS NOT POSITIVE\n" + std::string(20, ' ') +
                                "THE LOAD IS NOT APPLIED\n";
    EXPECT_NE(readtext("x.out").find(warning), std::string::npos) << r.why;
    EXPECT_NE(readtext("x.run").find(warning), std::string::npos) << r.why;
  }

  // The files: a case refused for its increment, a case and a combination
  // that did not converge (still said so), a combination refused.
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("f11.txt", "LOAD CASES RESULTS \n"
                       "LOAD CASE :     1\n    3 NO CONVERGENCE ON PILE CAP\n"
                       "LOAD CASE :     2\n    3 NO CONVERGENCE ON PILE CAP\n"
                       "LOAD COMBINATIONS RESULTS \n"
                       "LOAD COMB. :     1\n    3 NO CONVERGENCE ON PILE CAP\n"
                       "LOAD COMB. :     2\n    3 NO CONVERGENCE ON PILE CAP\n");
  const std::string refused = "\n\n     ** WARNING **  LOAD INCREMENT FACTOR DTINC =  0.0000E+00 "
                              "IS NOT POSITIVE\n                    THE LOAD IS NOT APPLIED\n\n";
  writetext("f10.txt", "     LOAD CASE :     1\n" + refused + "     LOAD CASE :     2\n" +
                           "     LOAD COMB. :     1\n     LOAD COMB. :     2\n" + refused);
  EXPECT_EQ(warnings_report("f11.txt", "f10.txt", "."),
            "tarno: warning: no convergence on the pile cap (1 load case, 1 load combination); "
            "see f7.txt\n"
            "tarno: warning: the load was not applied: the load increment factor DTINC is not "
            "positive (1 load case, 1 load combination); see f7.txt\n");
}
