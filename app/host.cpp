// Host program services: "Names.dat", the progress display and the stop
// request on Ctrl-C. The signal handler only sets a flag; the monitor thread
// does the file work. Every file is opened without waiting (a pipe with no
// writer would block an ordinary open) and used only when it is a regular
// file; reads stop at a bound.
#include "host.h"

#include "base/folder_lock.h"
#include "control/endrun_messages.h"
#include "equilib/capfree.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Extensions of records 6 to 27 of "Names.dat", after the input's base name.
constexpr const char* EXTS[22] = {".ech", ".out", ".sum", ".plt", ".run", ".sta", ".cmp", ".prg",
                                  ".trc", ".flx", ".pnt", ".scr", ".stp", ".eqs", ".kmx", ".wrn",
                                  ".dmp", ".axp", ".crv", ".trk", ".tsm", ".mcr"};
constexpr size_t MAXNAME = 75;
// The engine refuses a file name of "Names.dat" longer than 256 bytes.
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

// Opens path without waiting with the open flags given (and 0644 for a
// file it creates); -1 unless it is a regular file.
int open_regular(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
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
  int fd = open_regular(path, O_WRONLY | O_CREAT);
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
      // Flushed at once: a second Ctrl-C ends the program before stdio
      // would, and standard output may be a file or a pipe.
      if (show) {
        std::fputs("\n  Stop requested: the analysis ends at its next check.\n", stdout);
        std::fflush(stdout);
      }
    }
    if (!rewritten) rewritten = !same_stamp(file_stamp(progressfile), before);
    std::string msg;
    if (rewritten) read_progress_message(progressfile, SMALLMAX, msg);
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
  int fd = open_regular(path, O_RDONLY);
  if (fd < 0) return false;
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

namespace {

// The bytes at the start of the open file fd, by one read of at most max
// bytes (a retry after a signal aside): a loop of reads would join the start
// of one message to the end of the next written between them.
bool read_start_once(int fd, std::size_t max, std::string& text) {
  text.resize(max);
  ssize_t n;
  do {
    n = ::pread(fd, text.data(), max, 0);
  } while (n < 0 && errno == EINTR);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return n >= 0;
}

} // namespace

bool read_progress_message(const std::string& path, std::size_t max, std::string& text) {
  text.clear();
  int fd = open_regular(path, O_RDONLY);
  if (fd < 0) return false;
  std::string again;
  const bool whole = read_start_once(fd, max, text) && !text.empty() && text.back() == '\n' &&
                     read_start_once(fd, max, again) && again == text;
  ::close(fd);
  if (!whole) text.clear();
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
    why = "the file names would be longer than 75 bytes (a letter such as \u00e9 takes two)";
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

int hold_folder(const std::string& dir, std::string& why) {
  const std::string path = shown_path(dir, FOLDER_LOCK_FILE);
  int err = 0;
  const int fd = open_folder_lock(path.c_str(), err);
  bool said = false;
  for (off_t byte : {FOLDER_HOST_BYTE, FOLDER_RUN_BYTE}) {
    if (fd < 0) break;
    err = take_folder_lock(fd, byte, false);
    if (err == EAGAIN) {
      if (!said)
        std::fprintf(stderr,
                     "tarno: waiting for the other run in this folder to end (%s is locked)\n",
                     path.c_str());
      said = true;
      err = take_folder_lock(fd, byte, true);
    }
    if (err != 0) {
      ::close(fd);
      break;
    }
  }
  if (err == 0) return fd;
  // Unlocked, another run started here could take this run's "Names.dat"
  // and scratch files, and one of the two would end with 0 without its own
  // reports: the run does not start, and the message says what to change.
  const bool irregular = err == FOLDER_LOCK_NOT_REGULAR;
  why =
      "cannot lock " + path + " (" +
      (irregular ? std::string("not a regular file") : std::strerror(err)) +
      "): the analysis did not start, since another run in this folder could take its "
      "Names.dat; " +
      (irregular ? "remove or rename what stands at " + path + " (tarno makes it as an empty file)"
                 : "run it in a folder where tarno can create and lock " + path);
  return -1;
}

void hand_run_to_engine(int fd) {
  if (fd >= 0) release_folder_lock(fd, FOLDER_RUN_BYTE);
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
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  // The engine refuses such a name; cut, it would name another file, which
  // this program must neither read nor write (the stop file is emptied).
  if (line.size() > RECLEN) return "";
  return line;
}

namespace {

// Calls f with every line of the regular file path (without its line end
// and trailing blanks); false, calling nothing, when path is missing or not
// a regular file.
template <class F> bool each_line(const std::string& path, F f) {
  if (path.empty()) return false;
  int fd = open_regular(path, O_RDONLY);
  if (fd < 0) return false;
  std::FILE* in = ::fdopen(fd, "r");
  if (in == nullptr) {
    ::close(fd);
    return false;
  }
  char* buf = nullptr;
  size_t cap = 0;
  ssize_t n;
  while ((n = ::getline(&buf, &cap, in)) >= 0) {
    std::string_view line(buf, static_cast<size_t>(n));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
      line.remove_suffix(1);
    f(line);
  }
  std::free(buf);
  std::fclose(in);
  return true;
}

std::string_view trim_left(std::string_view s) {
  size_t i = s.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

bool starts(std::string_view s, std::string_view head) {
  return s.substr(0, head.size()) == head;
}

// The kinds of warning a completed run can leave, in the order the console
// lists them, with the record of "Names.dat" naming the file to read.
enum WarnKind : int {
  W_BEARING,
  W_PULLOUT,
  W_TORSION,
  W_PILES,
  W_CAP,
  W_NOTAPPLIED,
  W_SINGULAR,
  W_PARTIAL,
  W_NOTREACHED,
  W_NOSTIFF,
  W_NEGFACTOR,
  W_BALANCE,
  W_SOILCODE,
  W_NOPASSIVE,
  W_HEADSOIL,
  W_ELASTICSECTION,
  W_FLEX2D,
  W_TOOSMALL,
  W_NOTEMPTIED,
  W_NOCASEENV,
  W_NOCOMBENV,
  NWARN
};
// A kind of the whole run (not of a load case) is listed without counts.
struct WarnKindText {
  const char* what;
  int record;
  bool whole_run = false;
};
constexpr WarnKindText WARNKINDS[NWARN] = {
    {"piles may fail in bearing", 7},
    {"piles may fail in pull out", 7},
    {"piles may fail in torsion", 7},
    {"no convergence on piles", 7},
    {"no convergence on the pile cap", 7},
    {"the load was not applied: the load increment factor DTINC is not positive", 7},
    {"singular stiffness matrix of the pile cap", 7},
    {"results for part of the load only", 7},
    {"target deflection not reached, no pile-cap stiffness estimated at those points", 7},
    {"no pile-cap stiffness estimated at points whose solve failed or whose piles may fail", 7},
    {"a target search ended at a negative load factor: the loads it scales are reversed", 7},
    {"pile forces do not balance the load on the flexible cap", 7},
    {"soil codes outside 1 to 14 taken as soft clay without strength", 6, true},
    {"no passive earth resistance is applied on the pile cap, whatever ICAP asks", 6, true},
    {"the soil at some pile heads gives the pile cap no passive resistance", 6, true},
    {"nonlinear cross sections without moment-curvature curves bend with their elastic EI", 6,
     true},
    {"the flexible pile cap is three-dimensional only: this two-dimensional analysis treats the "
     "cap as rigid",
     10, true},
    {"numbers of the input too small for a double were read as 0", 10, true},
    {"a file that this run did not write cannot be emptied and holds an earlier run's content", 10,
     true},
    {"the load-case envelopes hold no solve and are not printed", 7, true},
    {"the combination envelopes hold no solve and are not printed", 7, true},
};

// A line carries the warning when it begins with text and, where also is
// given, holds also further on.
struct WarnText {
  const char* text;
  WarnKind kind;
  const char* also = nullptr;
};

bool carries(std::string_view line, const WarnText& w) {
  if (!starts(line, w.text)) return false;
  return w.also == nullptr || line.find(w.also) != std::string_view::npos;
}

// The records of the case status file that carry a warning, by their start.
constexpr WarnText STATUS_WARNINGS[] = {
    {"    2 SOLUTION AT ", W_PARTIAL},
    {"    3 NO CONVERGENCE ON PILE CAP", W_CAP},
    {"    6 NO CONVERGENCE ON PILES", W_PILES},
    {"    7 SINGULAR STIFFNESS MATRIX", W_SINGULAR},
    {"    11 TARGET DEFLECTION NOT REACHED", W_NOTREACHED},
    {"    12 NO STIFFNESS ESTIMATED", W_NOSTIFF},
};

// The warnings of the runtime file: a line is one when, after its leading
// blanks and a "** WARNING **" or "**** WARNING ****" mark, it begins with
// the text. Those written before the first load case count for the run.
constexpr WarnText RUNTIME_WARNINGS[] = {
    {"SOME PILES MAY FAIL IN BEARING!", W_BEARING},
    {"SOME PILES, MAY FAIL IN BEARING!", W_BEARING},
    {"SOME PILES REACHED MAXIMUM IN BEARING!", W_BEARING},
    {"SOME PILES MAY FAIL IN PULL OUT!", W_PULLOUT},
    {"SOME PILES, MAY FAIL IN PULL OUT!", W_PULLOUT},
    {"SOME PILES REACHED MAXIMUM IN PULL OUT!", W_PULLOUT},
    {"SOME PILES MAY FAIL IN TORSION!", W_TORSION},
    {"SOME PILES REACHED MAXIMUM IN TORSION!", W_TORSION},
    {"LOAD INCREMENT FACTOR DTINC =", W_NOTAPPLIED, "IS NOT POSITIVE"},
    {"TARNO COULD NOT GET SOLUTION FOR 100% OF THE LOAD", W_PARTIAL},
    {"COULD NOT GET SOLUTION FOR 100% OF THE LOAD", W_PARTIAL},
    {"STIFFNESS ESTIMATION, POINT", W_NOSTIFF, "NO STIFFNESS ESTIMATED, ITS SOLVE FAILED"},
    {"STIFFNESS ESTIMATION, POINT", W_NEGFACTOR, "THE SEARCH ENDED AT A NEGATIVE LOAD FACTOR"},
    {"THE PILE FORCES DO NOT BALANCE THE LOAD ON THE FLEXIBLE CAP", W_BALANCE},
    {"SOIL LAYER", W_SOILCODE, "IS NOT A SOIL CODE OF 1 TO 14"},
    {"NO PASSIVE EARTH RESISTANCE IS APPLIED ON THE PILE CAP", W_NOPASSIVE},
    {"THE SOIL AT THE PILE HEADS GIVES THE PILE CAP NO PASSIVE RESISTANCE", W_HEADSOIL},
    {"NONLINEAR CROSS SECTION", W_ELASTICSECTION, "HAS NO MOMENT-CURVATURE CURVES"},
    {"THE FLEXIBLE PILE CAP (ISLAB =", W_FLEX2D, "IS THREE-DIMENSIONAL ONLY"},
    {"LINE", W_TOOSMALL, "A NUMBER TOO SMALL FOR A DOUBLE"},
    {WARN_NOT_EMPTIED, W_NOTEMPTIED},
    {"THE LOAD CASE ENVELOPES HOLD NO SOLVE", W_NOCASEENV},
    {"THE LOAD COMBINATION ENVELOPES HOLD NO SOLVE", W_NOCOMBENV},
};

// Where a warning belongs: a load case (0) or combination (1) and its
// number; kind -1 before the first of them.
struct Where {
  int kind = -1;
  int number = 0;
  bool operator<(const Where& o) const {
    return kind != o.kind ? kind < o.kind : number < o.number;
  }
};

// A heading "LOAD CASE : n" or "LOAD COMB. : n" (leading blanks cut) sets
// where to the case; an envelope heading leaves every case.
void heading(std::string_view t, Where& where) {
  const struct {
    const char* head;
    int kind;
  } heads[] = {{"LOAD CASE :", 0}, {"LOAD COMB. :", 1}};
  for (const auto& h : heads) {
    if (!starts(t, h.head)) continue;
    std::string rest(t.substr(std::string_view(h.head).size()));
    char* end = nullptr;
    long n = std::strtol(rest.c_str(), &end, 10);
    if (end != rest.c_str()) where = {h.kind, static_cast<int>(n)};
    return;
  }
  if (starts(t, "LOAD CASE ENV") || starts(t, "LOAD COMB. ENV")) where = {};
}

// The text of a warning line after its mark, or the whole line (leading
// blanks cut) when it has none.
std::string_view after_mark(std::string_view t) {
  for (std::string_view mark : {"** WARNING **", "**** WARNING ****"})
    if (starts(t, mark)) return trim_left(t.substr(mark.size()));
  return t;
}

// The words of a load case (kind 0) and a combination (1), one and several.
constexpr const char* SOLVE_WORDS[2][2] = {{"load case", "load cases"},
                                           {"load combination", "load combinations"}};

// The load cases and combinations of a set by their numbers: "load case
// 1", "load cases 1 and 3", "load cases 1, 2 and 4, load combination 1".
std::string solves_named(const std::set<Where>& where) {
  std::string out;
  for (int kind = 0; kind < 2; ++kind) {
    std::vector<int> numbers;
    for (const Where& w : where)
      if (w.kind == kind) numbers.push_back(w.number);
    if (numbers.empty()) continue;
    if (!out.empty()) out += ", ";
    out += SOLVE_WORDS[kind][numbers.size() == 1 ? 0 : 1];
    for (size_t k = 0; k < numbers.size(); ++k) {
      out += k == 0 ? " " : k + 1 == numbers.size() ? " and " : ", ";
      out += std::to_string(numbers[k]);
    }
  }
  return out;
}

// The singular-matrix warnings of the runtime file: the cases in which a
// solve met one, and the findings printed under it (the freedoms without
// stiffness and the likely cause that followed, if any), each with its
// case.
struct Singular {
  struct Finding {
    Where where;
    std::string freedoms;
    std::string cause; // after "LIKELY CAUSE: ", in lower case
  };
  std::set<Where> met;
  std::vector<Finding> items;
  bool under = false; // the last line was the warning's or one of its findings

  void line(std::string_view t, const Where& where) {
    const std::string_view text = after_mark(t);
    const std::string_view freedoms = SINGULAR_FREEDOMS, cause = SINGULAR_CAUSE;
    if (starts(text, "DETERMINANT OF STIFFNESS MATRIX IS ZERO")) {
      met.insert(where);
      under = true;
    } else if (under && starts(t, freedoms)) {
      items.push_back({where, std::string(t.substr(freedoms.size())), ""});
    } else if (under && starts(t, cause) && !items.empty()) {
      std::string c(t.substr(cause.size()));
      for (char& ch : c)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      items.back().cause = c;
    } else {
      under = false;
    }
  }

  // ": the cap has no stiffness in FREEDOMS (load case 1, load combination
  // 2), likely CAUSE; in ..." for each distinct finding of the cases given,
  // in the order of the runtime file, with the load cases and combinations
  // whose solves met it; empty without one.
  std::string findings(const std::set<Where>& cases) const {
    struct Said {
      const Finding* f;
      std::set<Where> where;
    };
    std::vector<Said> said;
    for (const Finding& f : items) {
      if (cases.count(f.where) == 0) continue;
      auto same = [&f](const Said& s) {
        return s.f->freedoms == f.freedoms && s.f->cause == f.cause;
      };
      auto it = std::find_if(said.begin(), said.end(), same);
      if (it == said.end()) it = said.insert(said.end(), Said{&f, {}});
      it->where.insert(f.where);
    }
    std::string out;
    for (const Said& s : said) {
      out += out.empty() ? ": the cap has no stiffness in " : "; in ";
      out += s.f->freedoms + " (" + solves_named(s.where) + ")";
      if (!s.f->cause.empty()) out += ", likely " + s.f->cause;
    }
    return out;
  }
};

} // namespace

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

std::string status_meaning(int status) {
  auto bare = [](const char* l) {
    std::string_view v(l);
    size_t a = v.find_first_not_of(" *");
    size_t b = v.find_last_not_of(" *");
    return a == std::string_view::npos ? std::string() : std::string(v.substr(a, b - a + 1));
  };
  if (status == 0) return bare(CLOSING_COMPLETED);
  if (status == IRS_STOP) return bare(CLOSING_STOPPED);
  const ClosingMessage* c = closing_message(status);
  if (c == nullptr) return "UNKNOWN CODE";
  std::string m;
  for (const char* l : c->lines)
    if (l != nullptr) m += (m.empty() ? "" : " ") + bare(l);
  return m;
}

std::vector<std::string> reason_lines(const std::string& runtime) {
  constexpr size_t MAXLINES = 40;
  const std::string_view fatal = "**** FATAL ERROR ****";
  const std::string_view closing = trim_left(CLOSING_ERRHEAD);
  std::deque<std::string> block, previous;
  // The blocks of the warning that the end of the run writes after every
  // other message: set aside, shown after the reason.
  std::vector<std::string> aside;
  std::vector<std::string> found;
  // A block ends at a blank line; a fatal heading starts one of its own.
  auto end_block = [&] {
    if (!block.empty() && starts(after_mark(trim_left(block.front())), WARN_NOT_EMPTIED)) {
      for (std::string& l : block)
        if (aside.size() < MAXLINES) aside.push_back(std::move(l));
    } else if (!block.empty()) {
      previous.swap(block);
    }
    block.clear();
  };
  each_line(runtime, [&](std::string_view l) {
    const std::string_view t = trim_left(l);
    if (t == closing) {
      end_block();
      found.assign(previous.begin(), previous.end());
      found.insert(found.end(), aside.begin(), aside.end());
      previous.clear();
      aside.clear();
      return;
    }
    if (t.empty()) {
      end_block();
      return;
    }
    if (t == fatal) end_block();
    // One blank before the text, whatever the margin the engine gave it.
    block.push_back(" " + std::string(t));
    if (block.size() > MAXLINES) block.pop_front();
  });
  return found;
}

std::string failure_report(int status, const std::string& runtime, bool written,
                           const std::string& shown) {
  std::string out =
      "tarno: run status " + std::to_string(status) + ": " + status_meaning(status) + "\n";
  if (!written) {
    out += "tarno: this run wrote no runtime file";
    out += shown.empty() ? "\n" : " (" + shown + ")\n";
    return out;
  }
  for (const std::string& l : reason_lines(runtime))
    out += l + "\n";
  out += "tarno: the runtime file " + shown + " holds the rest\n";
  return out;
}

std::string warnings_report(const std::string& stafile, const std::string& runtime,
                            const std::string& dir) {
  std::set<Where> found[NWARN];
  Where where;
  each_line(stafile, [&](std::string_view l) {
    heading(l, where);
    if (where.kind < 0) return;
    for (const WarnText& w : STATUS_WARNINGS)
      if (carries(l, w)) found[w.kind].insert(where);
  });
  where = {};
  Singular singular;
  each_line(runtime, [&](std::string_view l) {
    const std::string_view t = trim_left(l);
    heading(t, where);
    const std::string_view text = after_mark(t);
    for (const WarnText& w : RUNTIME_WARNINGS)
      if (carries(text, w)) found[w.kind].insert(where);
    singular.line(t, where);
  });
  // A solve refused for its load increment ran no step: its code 3 is no
  // failure to converge.
  for (const Where& w : found[W_NOTAPPLIED])
    found[W_CAP].erase(w);
  // A load given up on a singular matrix with piles past their curves reads
  // code 2 or 3, not 7: the singular matrix is named for it too.
  for (const Where& w : singular.met)
    if (found[W_PARTIAL].count(w) > 0 || found[W_CAP].count(w) > 0) found[W_SINGULAR].insert(w);
  std::string out;
  for (int k = 0; k < NWARN; ++k) {
    if (found[k].empty()) continue;
    int count[2] = {0, 0};
    bool before = false;
    for (const Where& w : found[k]) {
      if (w.kind >= 0) {
        ++count[w.kind];
      } else {
        before = true;
      }
    }
    std::string cases = before ? "before the load cases" : "";
    for (int c = 0; c < 2; ++c) {
      if (count[c] == 0) continue;
      if (!cases.empty()) cases += ", ";
      cases += std::to_string(count[c]) + " " + SOLVE_WORDS[c][count[c] == 1 ? 0 : 1];
    }
    out += "tarno: warning: " + std::string(WARNKINDS[k].what);
    if (!cases.empty() && !WARNKINDS[k].whole_run) out += " (" + cases + ")";
    if (k == W_SINGULAR) out += singular.findings(found[k]);
    out += "; see " + shown_path(dir, names_file_record(WARNKINDS[k].record)) + "\n";
  }
  return out;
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
