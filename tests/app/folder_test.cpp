// Runs of tarno in one folder at the same time: "Names.dat" and the flexible
// cap's scratch files have fixed names in the folder, so a second tarno
// waits for the first (the folder lock) and every run analyses its own input.
#include "base/folder_lock.h"
#include "control/test_support.h"
#include "host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/capability.h>
#include <csignal>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string host() {
  return std::string(TARNO_HOST);
}

// Starts cmd in the shell, killed after seconds; returns its process id.
pid_t startshell(const std::string& cmd, int seconds) {
  const std::string limit = std::to_string(seconds);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execlp("timeout", "timeout", "-s", "KILL", limit.c_str(), "/bin/sh", "-c", cmd.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// The exit status of the process pid, waiting for it to end.
int exitstatus(pid_t pid) {
  int rc = 0;
  while (::waitpid(pid, &rc, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFSIGNALED(rc) ? 128 + WTERMSIG(rc) : WEXITSTATUS(rc);
}

// Waits up to 60 s for the file path to hold text.
bool appears(const std::string& path, const std::string& text) {
  for (int i = 0; i < 600; ++i) {
    if (readtext(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The lines of a report, the lines that change from run to run and the
// folder's path masked.
std::vector<std::string> stable_lines(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& l : lines(text))
    out.push_back(masked_report_line(l) || l.find("Path to file locations") != std::string::npos
                      ? std::string("(masked)")
                      : l);
  return out;
}

const std::string WAITING = "tarno: waiting for the other run in this folder to end (tarno.lock "
                            "is locked)\n";

} // namespace

// A tarno started while another run holds the folder says that it waits,
// and writes "Names.dat" only when the folder is free: another tarno holds
// the host byte (from its "Names.dat" to its reading of the reports), a run
// of the engine that another program started holds the run byte.
TEST(HostFolder, ATarnoStartedWhileAnotherRunHoldsTheFolderWaitsAndSaysSo) {
  struct Case {
    off_t byte;
    const char* why;
  } cases[] = {
      {FOLDER_HOST_BYTE, "another tarno writes Names.dat, runs or reads its reports"},
      {FOLDER_RUN_BYTE, "another program's run of the engine"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    writetext("a.inp", minimalinput());
    std::string why;
    ASSERT_TRUE(write_names_file(".", "b.inp", false, why)) << why;
    int err = 0;
    const int other = open_folder_lock(FOLDER_LOCK_FILE, err);
    ASSERT_GE(other, 0) << err;
    ASSERT_EQ(take_folder_lock(other, c.byte, false), 0);
    const pid_t pid = startshell(host() + " a.inp --quiet 2> err.txt", 120);
    ASSERT_GT(pid, 0);
    const bool said = appears("err.txt", WAITING);
    EXPECT_TRUE(said) << c.why << ": " << readtext("err.txt");
    int rc = 0;
    EXPECT_EQ(::waitpid(pid, &rc, WNOHANG), 0) << c.why << ": tarno did not wait";
    EXPECT_EQ(readtext("Names.dat"), names_text("b.inp")) << c.why;
    EXPECT_FALSE(exists("a.run")) << c.why;
    ::close(other); // the other run ends
    EXPECT_EQ(exitstatus(pid), 0) << c.why << ": " << readtext("err.txt");
    EXPECT_EQ(readtext("err.txt"), said ? WAITING : "") << c.why;
    EXPECT_EQ(readtext("Names.dat"), names_text("a.inp")) << c.why;
    EXPECT_NE(readtext("a.run").find("ANALYSIS COMPLETED"), std::string::npos) << c.why;
  }
}

// Two runs of tarno started together in one folder, many times: each ends
// with status 0 and its own reports, the same as those of its input run
// alone. Before the folder lock one run could analyse the other's input (its
// own reports never written, status 0), or end with 40 or 41 on a
// "Names.dat" that the other was writing. The race shows in a few pairs of
// ten; each case runs eight.
TEST(HostFolder, TwoRunsStartedTogetherInOneFolderEachEndWithTheirOwnReports) {
  const std::string small2d = readtext(std::string(TARNO_TEST_DATA) + "/app/data/small2d_si.inp");
  struct Case {
    const char* a;
    const char* b;
    std::string btext;
    const char* why;
  } cases[] = {
      {"a.inp", "b.inp", small2d, "two inputs"},
      {"a.inp", "b.inp", minimalinput(), "two copies of one input"},
      {"a.inp", "a.inp", minimalinput(), "one input twice"},
  };
  TempDir tmp;
  int pair = 0;
  for (const Case& c : cases) {
    // The reports of each input run alone.
    ASSERT_EQ(::mkdir("alone", 0755), 0);
    writetext("alone/a.inp", minimalinput());
    writetext("alone/b.inp", c.btext);
    ASSERT_EQ(runshell(host() + " alone/a.inp --quiet", 60), 0);
    ASSERT_EQ(runshell(host() + " alone/b.inp --quiet", 60), 0);
    for (int k = 0; k < 8; ++k) {
      const std::string dir = "pair" + std::to_string(++pair);
      ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
      writetext(dir + "/a.inp", minimalinput());
      writetext(dir + "/" + c.b, c.btext);
      const std::string run = host() + " " + dir + "/";
      ASSERT_EQ(runshell("{ " + run + c.a + " --quiet 2>" + dir + "/ea.txt; echo $? >" + dir +
                             "/ra.txt; } & { " + run + c.b + " --quiet 2>" + dir +
                             "/eb.txt; echo $? >" + dir + "/rb.txt; } & wait",
                         120),
                0);
      for (const char* r : {"a", "b"}) {
        const std::string input = r[0] == 'a' ? c.a : c.b;
        const std::string stem = input.substr(0, input.size() - 4);
        const std::string where = std::string(c.why) + ", " + dir + ", run " + r + " (" + input +
                                  "): " + readtext(dir + "/e" + r + ".txt");
        EXPECT_EQ(readtext(dir + "/r" + r + ".txt"), "0\n") << where;
        for (const char* ext : {".out", ".run", ".sum"})
          EXPECT_EQ(stable_lines(readtext(dir + "/" + stem + ext)),
                    stable_lines(readtext("alone/" + stem + ext)))
              << where << ext;
      }
    }
    std::filesystem::remove_all("alone");
  }
}

namespace {

// Runs cmd in the shell as runshell does, but without the power to write
// where the permissions forbid it: a test run as root drops that capability
// from the bounding set of its child, which the programs it starts keep.
// 126 when the capability cannot be dropped.
int runshell_as_user(const std::string& cmd, int seconds) {
  if (::geteuid() != 0) return runshell(cmd, seconds);
  const std::string limit = std::to_string(seconds);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0) ::_exit(126);
    ::execlp("timeout", "timeout", "-s", "KILL", limit.c_str(), "/bin/sh", "-c", cmd.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid < 0 ? -1 : exitstatus(pid);
}

// The names in the folder dir, sorted.
std::vector<std::string> folder_names(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace

// A lock file that cannot be used: something else stands at tarno.lock (a
// folder, a FIFO), or the folder may not be written to and has none (a file
// system without such locks is refused in the same way). Unlocked, a run
// started there at the same time as another could take the other's
// "Names.dat" and end with 0 without its own reports, so tarno refuses with 2
// and says what stands in the way and what to do, before it writes anything:
// the "Names.dat" of an earlier run (which tarno rewrites for another input)
// and the reports of the input stay as they were, and no file is added. Done
// as the message says, the run goes on.
TEST(HostFolder, AFolderWhoseLockFileCannotBeUsedIsRefusedWithTwoBeforeAnythingIsWritten) {
  const std::string prefix = "tarno: cannot lock w/tarno.lock (";
  const std::string didnot = "): the analysis did not start, since another run in this folder "
                             "could take its Names.dat; ";
  const std::string irregular =
      "remove or rename what stands at w/tarno.lock (tarno makes it as an empty file)";
  struct Case {
    const char* obstacle;
    int (*make)();
    std::string reason;
    std::string advice;
  } cases[] = {
      {"a folder named tarno.lock", [] { return ::mkdir("w/tarno.lock", 0755); },
       "not a regular file", irregular},
      {"a FIFO named tarno.lock", [] { return ::mkfifo("w/tarno.lock", 0644); },
       "not a regular file", irregular},
      {"a folder without write permission", [] { return ::chmod("w", 0555); },
       std::strerror(EACCES), "run it in a folder where tarno can create and lock w/tarno.lock"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    ASSERT_EQ(::mkdir("w", 0755), 0);
    writetext("w/a.inp", minimalinput());
    writetext("w/Names.dat", names_text("b.inp"));
    writetext("w/a.out", "AN EARLIER RUN'S RESULTS\n");
    writetext("w/a.run", "AN EARLIER RUN'S LOG\n");
    const std::string what = std::string(c.obstacle) + ": ";
    ASSERT_EQ(c.make(), 0) << what;
    const std::vector<std::string> before = folder_names("w");
    const int rc = runshell_as_user(host() + " w/a.inp --quiet 2> err.txt", 60);
    if (rc == 126) {
      ::chmod("w", 0755);
      GTEST_SKIP() << what << "a test run as root cannot give up its power to write";
    }
    EXPECT_EQ(rc, 2) << what << readtext("err.txt");
    EXPECT_EQ(readtext("err.txt"), prefix + c.reason + didnot + c.advice + "\n") << what;
    EXPECT_EQ(folder_names("w"), before) << what;
    EXPECT_EQ(readtext("w/Names.dat"), names_text("b.inp")) << what;
    EXPECT_EQ(readtext("w/a.out"), "AN EARLIER RUN'S RESULTS\n") << what;
    EXPECT_EQ(readtext("w/a.run"), "AN EARLIER RUN'S LOG\n") << what;
    // What the message says to do.
    std::filesystem::remove("w/tarno.lock");
    ASSERT_EQ(::chmod("w", 0755), 0);
    EXPECT_EQ(runshell(host() + " w/a.inp --quiet 2> err.txt", 60), 0)
        << what << readtext("err.txt");
    EXPECT_EQ(readtext("err.txt"), "") << what;
    EXPECT_NE(readtext("w/a.run").find("ANALYSIS COMPLETED"), std::string::npos) << what;
  }
}
