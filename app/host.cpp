// Host program services: "Names.dat", the progress display and the stop
// request on Ctrl-C. The signal handler only sets a flag; the monitor thread
// does the file work. Every file is opened without waiting (a pipe with no
// writer would block an ordinary open) and used only when it is a regular
// file; reads stop at a bound.
#include "host.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Extensions of records 6 to 27 of "Names.dat", after the input's base name.
constexpr const char* EXTS[22] = {".ech", ".out", ".sum", ".plt", ".run", ".sta", ".cmp", ".prg",
                                  ".trc", ".flx", ".pnt", ".scr", ".stp", ".eqs", ".kmx", ".wrn",
                                  ".dmp", ".axp", ".crv", ".trk", ".tsm", ".mcr"};
constexpr size_t MAXNAME = 75;
// The engine reads a record of "Names.dat" as its first 256 characters.
constexpr size_t RECLEN = 256;
// "Names.dat" holds 27 records; a larger file is read only this far.
constexpr size_t NAMESMAX = 65536;
// The progress file holds one short message, the stop file one integer.
constexpr size_t SMALLMAX = 512;

std::atomic<bool> sigint{false};
std::atomic<bool> stopmon{false};
std::thread monitor;
// The monitor waits on this between polls, so that the end of the run wakes
// it at once instead of after its poll interval.
std::mutex monmutex;
std::condition_variable monwake;

extern "C" void onsigint(int) {
  sigint.store(true);
}

// Opens path for writing without waiting, creating it when missing; -1
// unless it is a regular file.
int open_regular_for_writing(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Replaces the content of the regular file path by text (the file is
// created when missing). False when it is not a regular file or a write fails.
bool write_regular(const std::string& path, const std::string& text) {
  int fd = open_regular_for_writing(path);
  if (fd < 0) return false;
  bool ok = ::ftruncate(fd, 0) == 0;
  const char* p = text.data();
  size_t left = text.size();
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}

// The stop file holds a stop request: the integer 1 as its first value.
bool stoprequest(const std::string& s) {
  size_t i = s.find_first_not_of(" \t\r\n");
  return i != std::string::npos && s[i] == '1' &&
         (i + 1 == s.size() || !std::isdigit(static_cast<unsigned char>(s[i + 1])));
}

// What identifies the content of a file at one moment: a rewrite changes
// its modification or change time (or its size, or the file itself).
struct FileStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
};

FileStamp file_stamp(const std::string& path) {
  FileStamp f;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return f;
  f.exists = true;
  f.dev = st.st_dev;
  f.ino = st.st_ino;
  f.size = st.st_size;
  f.mtime = st.st_mtim;
  f.ctime = st.st_ctim;
  return f;
}

bool same_stamp(const FileStamp& a, const FileStamp& b) {
  auto eq = [](const timespec& x, const timespec& y) {
    return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
  };
  return a.exists == b.exists && a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
         eq(a.mtime, b.mtime) && eq(a.ctime, b.ctime);
}

// Follows the progress file. What it held before the run (stamped before the
// run started) is the last message of an earlier run: nothing is shown until
// the file has been written again.
void monloop(std::string progressfile, std::string stopfile, bool show, FileStamp before) {
  std::string last;
  bool requested = false;
  bool rewritten = false;
  for (;;) {
    bool ending = stopmon.load();
    if (sigint.load() && !requested) {
      requested = true;
      write_regular(stopfile, "1\n");
      if (show) std::fputs("\n  Stop requested: the analysis ends at its next check.\n", stdout);
    }
    if (!rewritten) rewritten = !same_stamp(file_stamp(progressfile), before);
    std::string msg;
    if (rewritten) read_regular(progressfile, SMALLMAX, msg);
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == '\r'))
      msg.pop_back();
    if (show && !msg.empty() && msg != last) {
      std::printf("%s\n", msg.c_str());
      std::fflush(stdout);
    }
    last = msg;
    if (ending) return;
    std::unique_lock<std::mutex> lock(monmutex);
    monwake.wait_for(lock, std::chrono::milliseconds(100), [] { return stopmon.load(); });
  }
}

} // namespace

bool read_regular(const std::string& path, std::size_t max, std::string& text) {
  text.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buf[4096];
  while (text.size() < max) {
    size_t want = max - text.size() < sizeof buf ? max - text.size() : sizeof buf;
    ssize_t n = ::read(fd, buf, want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string shown_path(const std::string& dir, const std::string& name) {
  std::string path;
  if (name.empty() || name[0] == '/' || dir.empty() || dir == "." || dir == "./") {
    path = name;
  } else {
    path = dir;
    if (path.back() != '/') path.push_back('/');
    path += name;
  }
  // One slash between names, however the user typed them.
  std::string out;
  for (char c : path)
    if (c != '/' || out.empty() || out.back() != '/') out.push_back(c);
  return out;
}

std::string names_text(const std::string& input) {
  std::string base = input;
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  std::string text = std::string(HOSTVERSION) + "\n\n\n\n" + input + "\n";
  for (const char* ext : EXTS)
    text += base + ext + "\n";
  return text;
}

bool written_by_tarno(const std::string& text) {
  // Record 5, the input data file; the rest follows from it.
  size_t start = 0;
  for (int r = 1; r < 5; ++r) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) return false;
    start = nl + 1;
  }
  size_t nl = text.find('\n', start);
  if (nl == std::string::npos || nl == start) return false;
  const std::string input = text.substr(start, nl - start);
  return input.find('/') == std::string::npos && text == names_text(input);
}

bool write_names_file(const std::string& dir, const std::string& input, bool replace,
                      std::string& why) {
  const std::string path = shown_path(dir, "Names.dat");
  std::string base = input;
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  if (input.size() > MAXNAME || base.size() + 4 > MAXNAME) {
    why = "the file names would be longer than 75 characters";
    return false;
  }
  const std::string text = names_text(input);

  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      why = path + " is not a regular file";
      return false;
    }
    // A "Names.dat" that this program wrote, for this input or another, is
    // rewritten at once: it holds nothing that the input's name does not
    // give again. One written or edited by hand is kept unless asked.
    std::string old;
    bool ours = read_regular(path, NAMESMAX, old) && written_by_tarno(old);
    if (!replace && !ours) {
      why = path + " exists and was not written by tarno; use --replace-names to replace it";
      return false;
    }
  }
  if (!write_regular(path, text)) {
    why = "cannot write " + path;
    return false;
  }
  return true;
}

std::string names_file_record(int rec) {
  std::string text;
  if (rec < 1 || !read_regular("Names.dat", NAMESMAX, text)) return "";
  size_t start = 0;
  for (int r = 1; r < rec; ++r) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) return "";
    start = nl + 1;
  }
  if (start >= text.size()) return "";
  size_t nl = text.find('\n', start);
  std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > RECLEN) line.resize(RECLEN);
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  return line;
}

void clear_stop_request(const std::string& stopfile) {
  std::string s;
  if (read_regular(stopfile, SMALLMAX, s) && stoprequest(s)) write_regular(stopfile, "");
}

void start_progress_monitor(const std::string& progressfile, const std::string& stopfile,
                            bool show) {
  sigint.store(false);
  stopmon.store(false);
  struct sigaction sa {};
  sa.sa_handler = onsigint;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND; // a second Ctrl-C ends the program
  sigaction(SIGINT, &sa, nullptr);
  monitor = std::thread(monloop, progressfile, stopfile, show, file_stamp(progressfile));
}

void stop_progress_monitor() {
  {
    std::lock_guard<std::mutex> lock(monmutex);
    stopmon.store(true);
  }
  monwake.notify_all();
  if (monitor.joinable()) monitor.join();
  std::signal(SIGINT, SIG_DFL);
}
