// Host program services: "Names.dat", the progress display and the stop
// request on Ctrl-C. The signal handler only sets a flag; the monitor thread
// does the file work.
#include "host.h"

#include <atomic>
#include <chrono>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

// Extensions of records 6 to 27 of "Names.dat", after the input's base name.
constexpr const char* EXTS[22] = {".ech", ".out", ".sum", ".plt", ".run", ".sta", ".cmp", ".prg",
                                  ".trc", ".flx", ".pnt", ".scr", ".stp", ".eqs", ".kmx", ".wrn",
                                  ".dmp", ".axp", ".crv", ".trk", ".tsm", ".mcr"};
constexpr size_t MAXNAME = 75;

std::atomic<bool> sigint{false};
std::atomic<bool> stopmon{false};
std::thread monitor;

extern "C" void onsigint(int) {
  sigint.store(true);
}

std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void monloop(std::string progressfile, std::string stopfile, bool show) {
  std::string last;
  bool requested = false;
  for (;;) {
    bool ending = stopmon.load();
    if (sigint.load() && !requested) {
      requested = true;
      std::ofstream(stopfile, std::ios::trunc) << "1\n";
      if (show) std::fputs("\n  Stop requested: the analysis ends at its next check.\n", stdout);
    }
    std::string msg = readfile(progressfile);
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == '\r'))
      msg.pop_back();
    if (show && !msg.empty() && msg != last) {
      std::printf("%s\n", msg.c_str());
      std::fflush(stdout);
    }
    last = msg;
    if (ending) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

} // namespace

bool WRITENAMES(const std::string& dir, const std::string& input, bool replace, std::string& why) {
  std::string path = dir + "/Names.dat";
  struct stat st;
  if (!replace && ::stat(path.c_str(), &st) == 0) {
    why = path + " exists; use --replace-names to replace it";
    return false;
  }
  std::string base = input;
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  if (input.size() > MAXNAME || base.size() + 4 > MAXNAME) {
    why = "the file names would be longer than 75 characters";
    return false;
  }
  std::ofstream out(path, std::ios::trunc);
  out << "1.0\n\n\n\n" << input << "\n";
  for (const char* ext : EXTS)
    out << base << ext << "\n";
  out.close();
  if (!out) {
    why = "cannot write " + path;
    return false;
  }
  return true;
}

std::string NAMESREC(int rec) {
  std::ifstream in("Names.dat");
  std::string line;
  for (int r = 1; r <= rec; ++r)
    if (!std::getline(in, line)) return "";
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
    line.pop_back();
  return line;
}

void CLEARSTOP(const std::string& stopfile) {
  std::string s = readfile(stopfile);
  size_t i = s.find_first_not_of(" \t\r\n");
  if (i != std::string::npos && s[i] == '1' &&
      (i + 1 == s.size() || !std::isdigit(static_cast<unsigned char>(s[i + 1]))))
    std::ofstream(stopfile, std::ios::trunc);
}

void MONSTART(const std::string& progressfile, const std::string& stopfile, bool show) {
  sigint.store(false);
  stopmon.store(false);
  struct sigaction sa {};
  sa.sa_handler = onsigint;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND; // a second Ctrl-C ends the program
  sigaction(SIGINT, &sa, nullptr);
  monitor = std::thread(monloop, progressfile, stopfile, show);
}

void MONSTOP() {
  stopmon.store(true);
  if (monitor.joinable()) monitor.join();
  std::signal(SIGINT, SIG_DFL);
}
