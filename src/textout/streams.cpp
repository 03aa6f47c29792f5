// The stream table of a run: one slot per stream number, each with its file
// descriptor, a write buffer, a read buffer and a lock. Text is written record
// by record with LF line ends; the runtime file is pushed to disk after every
// line so the host can follow the run. All storage is fixed: nothing is
// allocated while a run writes its reports. The per-pile capture of the
// parallel pile loops keeps a thread's writes in a fixed arena until the loop
// is over and then writes them in pile order. A file is opened without
// waiting (a FIFO with no writer would hold an ordinary open for ever) and is
// read with a bound: no more than it held when it was opened, and a file that
// this run wrote through the same stream no more than the run wrote.
#include "textout/streams.h"

#include "records/capacity.h"
#include "records/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int WBUFSZ = 65536;
constexpr int RBUFSZ = 65536;
constexpr int PATHSZ = 1024;

struct Slot {
  std::mutex mu;
  int fd = -1;
  int mode = STR_TEXT;
  bool written = false;  // the file has been emptied by a first write
  bool lineopen = false; // text written since the last line end
  bool failed = false;
  bool oncedone = false; // a text written once per pile loop has gone out
  dev_t dev = 0;
  ino_t ino = 0;
  // What this run wrote through the stream since the file was last emptied,
  // kept after the close for a later read-back of the same file.
  bool wrote = false;
  dev_t wdev = 0;
  ino_t wino = 0;
  long long wbytes = 0;
  long long rleft = 0; // bytes the stream may still read
  int wlen = 0;
  int rpos = 0;
  int rlen = 0;
  bool reof = false;
  int lineno = 0;
  char path[PATHSZ] = {};
  char wbuf[WBUFSZ] = {};
  char rbuf[RBUFSZ] = {};
};

Slot slots[NLUN];
std::atomic<int> firstfail{0};

// The regular files that this run has written (emptied by a first write),
// by device and inode, whatever stream wrote them: the end of the run must
// not empty a file that the run wrote through another record of "Names.dat".
// A run that writes more files than the list holds empties none at its end.
struct FileId {
  dev_t dev;
  ino_t ino;
};
constexpr int MXWROTE = 64;
std::mutex wrotemu;
FileId wrotefiles[MXWROTE];
int nwrote = 0;
bool wrotefull = false;

void notewritten(dev_t dev, ino_t ino) {
  std::lock_guard<std::mutex> lock(wrotemu);
  for (int k = 0; k < nwrote; ++k)
    if (wrotefiles[k].dev == dev && wrotefiles[k].ino == ino) return;
  if (nwrote == MXWROTE) {
    wrotefull = true;
    return;
  }
  wrotefiles[nwrote++] = {dev, ino};
}

bool sameid(const FileId* ids, int n, const struct stat& st) {
  for (int k = 0; k < n; ++k)
    if (ids[k].dev == st.st_dev && ids[k].ino == st.st_ino) return true;
  return false;
}

bool valid(int lun) {
  return lun >= 0 && lun < NLUN;
}

// A path given as a view, as the zero-terminated text the system calls
// take; false, out untouched, for an empty path or one too long to hold.
bool cpath(std::string_view name, char (&out)[PATHSZ]) {
  if (name.empty() || name.size() >= PATHSZ) return false;
  std::memcpy(out, name.data(), name.size());
  out[name.size()] = '\0';
  return true;
}

void markfail(int lun, Slot& s) {
  s.failed = true;
  int expected = 0;
  firstfail.compare_exchange_strong(expected, lun);
}

// Writes len bytes to the descriptor; a short or failed write marks the stream.
void rawwrite(int lun, Slot& s, const char* p, int len) {
  while (len > 0) {
    ssize_t n = ::write(s.fd, p, static_cast<size_t>(len));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      markfail(lun, s);
      return;
    }
    p += n;
    len -= static_cast<int>(n);
    s.wbytes += n;
  }
}

void flushlocked(int lun, Slot& s) {
  if (s.fd < 0 || s.wlen == 0) return;
  rawwrite(lun, s, s.wbuf, s.wlen);
  s.wlen = 0;
}

// The first write of an opening empties the file (regular files only); from
// there on the stream counts the bytes that this run writes to it.
void firstwrite(Slot& s) {
  if (s.written) return;
  s.written = true;
  struct stat st;
  if (::fstat(s.fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (::ftruncate(s.fd, 0) == 0) ::lseek(s.fd, 0, SEEK_SET);
    notewritten(st.st_dev, st.st_ino);
  }
  s.wrote = true;
  s.wdev = s.dev;
  s.wino = s.ino;
  s.wbytes = 0;
}

// Whether a stream's file is written by the run (an output, a working file
// or a file of the flexible cap) rather than given to it (the input data
// file, the stop file, the moment-curvature report, "Names.dat").
bool runoutput(int lun) {
  if (lun >= LUNSLM && lun <= LUNSXK) return true;
  const int rec = names_record(lun);
  return rec >= 6 && rec != 13 && rec != 18 && rec != 27;
}

// What a path that is not a regular file names, for the messages.
const char* kindtext(mode_t m) {
  if (S_ISDIR(m)) return "A FOLDER";
  if (S_ISFIFO(m)) return "A FIFO (NAMED PIPE)";
  if (S_ISCHR(m)) return "A CHARACTER DEVICE";
  if (S_ISBLK(m)) return "A BLOCK DEVICE";
  if (S_ISSOCK(m)) return "A SOCKET";
  return "NOT A FILE";
}

// Opens a file on a stream (see stream_open); regular refuses anything but
// a regular file with STR_NOTREGULAR.
int openslot(int lun, std::string_view name, int mode, bool regular) {
  if (!valid(lun)) return EBADF;
  Slot& s = slots[lun];
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.fd >= 0) return EBUSY;
  char path[PATHSZ];
  if (!cpath(name, path)) return ENOENT;

  // Without waiting: the descriptor goes back to blocking once it is open.
  const int flags = O_CLOEXEC | O_NONBLOCK | (mode == STR_READ ? O_RDONLY : O_RDWR | O_CREAT);
  int fd = ::open(path, flags, 0644);
  if (fd < 0) return errno ? errno : EIO;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return e;
  }
  const bool folder = S_ISDIR(st.st_mode);
  if (folder || (regular && !S_ISREG(st.st_mode))) {
    ::close(fd);
    return folder && !regular ? EISDIR : STR_NOTREGULAR;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // One file on two streams would interleave two reports in one file.
  if (S_ISREG(st.st_mode)) {
    for (int other = 0; other < NLUN; ++other) {
      if (other == lun) continue;
      Slot& o = slots[other];
      if (o.fd >= 0 && o.dev == st.st_dev && o.ino == st.st_ino) {
        ::close(fd);
        return EEXIST;
      }
    }
  }
  s.fd = fd;
  s.mode = mode;
  s.written = false;
  s.lineopen = false;
  s.failed = false;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.wlen = 0;
  s.rpos = s.rlen = 0;
  s.reof = false;
  s.lineno = 0;
  // A regular file is read no further than it reached when it was opened,
  // and a working file that this run wrote through this stream, read back,
  // no further than the run wrote to it; anything else (a device reached
  // through a raw path) one buffer.
  s.rleft = S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : RBUFSZ;
  if (runoutput(lun) && s.wrote && s.wdev == st.st_dev && s.wino == st.st_ino)
    s.rleft = std::min(s.rleft, s.wbytes);
  std::memcpy(s.path, path, name.size() + 1);
  return 0;
}

void putlocked(int lun, Slot& s, const char* p, int len) {
  firstwrite(s);
  while (len > 0) {
    if (s.wlen == WBUFSZ) flushlocked(lun, s);
    int room = WBUFSZ - s.wlen;
    int n = len < room ? len : room;
    std::memcpy(s.wbuf + s.wlen, p, static_cast<size_t>(n));
    s.wlen += n;
    p += n;
    len -= n;
  }
}

void textlocked(int lun, Slot& s, std::string_view text) {
  if (text.empty()) return;
  putlocked(lun, s, text.data(), static_cast<int>(text.size()));
  s.lineopen = text.back() != '\n';
  if (lun == LUNRUN && text.find('\n') != std::string_view::npos) flushlocked(lun, s);
}

// A text write to the file of a stream, never captured.
void writedirect(int lun, std::string_view text) {
  Slot& s = slots[lun];
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.fd < 0 || s.mode == STR_READ) return;
  textlocked(lun, s, text);
}

// Per-pile capture. Each captured write becomes one record of the arena: a
// header (link to the pile's next record, stream, length) followed by the
// text, claimed with one atomic step so that threads never share bytes. A
// pile's records form a list from pfirst to plast; links are arena offsets
// plus one, 0 ending the list, so the zeroed statics start empty. Only the
// thread capturing a pile touches its list; the flush runs after the loop.
struct CapRec {
  int next; // link of the pile's next record, 0 none
  int lun;  // stream
  int len;  // bytes of text after the header
  int once; // 1: a text of stream_write_once_per_loop
};

constexpr int ARENASZ = 4 << 20;
constexpr int CAPHDR = static_cast<int>(sizeof(CapRec));

alignas(8) char arena[ARENASZ];
std::atomic<int> arenatop{0};
std::atomic<int> nheld{0};       // piles whose list holds records
std::atomic<long long> novfl{0}; // writes that found the arena full
int pfirst[MXPSLT + 1];
int plast[MXPSLT + 1];
thread_local int cappile = 0; // pile captured by this thread, 0 none
// Hand-over between the capturing threads and the flush: each capture ends
// with a release step and each flush with another, and both sides start
// with an acquire load, so a flush sees every record of the loop and the
// next loop sees the emptied lists, whatever the thread pool does between.
std::atomic<unsigned> capsync{0};
// Some stream has written its text of stream_write_once_per_loop since the
// last flush (its slot's oncedone is set).
std::atomic<bool> anyonce{false};

// Whether a record of a pile's list goes out, under the stream's lock: every
// ordinary record, and of the texts written once per loop only the first.
bool keeprecord(Slot& s, bool once) {
  if (!once) return true;
  if (s.oncedone) return false;
  s.oncedone = true;
  anyonce.store(true, std::memory_order_relaxed);
  return true;
}

// The next loop may write its own text once again.
void clearonce() {
  if (!anyonce.exchange(false, std::memory_order_relaxed)) return;
  for (Slot& s : slots) {
    std::lock_guard<std::mutex> lock(s.mu);
    s.oncedone = false;
  }
}

// Claims size bytes of the arena; -1 when they do not fit.
int claim(int size) {
  int top = arenatop.load(std::memory_order_relaxed);
  do {
    if (top > ARENASZ - size) return -1;
  } while (!arenatop.compare_exchange_weak(top, top + size, std::memory_order_relaxed));
  return top;
}

// Writes a pile's buffered records to their streams in order, then the
// text xtext for stream xlun when xlun >= 0 (xonce: a text written once per
// loop), and empties the pile's list. Consecutive records of one stream go
// out under one hold of its lock, so that a line the pile built from
// several writes stays whole.
void writepile(int pile, int xlun = -1, std::string_view xtext = {}, bool xonce = false) {
  int link = pfirst[pile];
  CapRec r{};
  if (link != 0) std::memcpy(&r, arena + link - 1, sizeof r);
  while (link != 0 || xlun >= 0) {
    int lun = link != 0 ? r.lun : xlun;
    Slot& s = slots[lun];
    std::lock_guard<std::mutex> lock(s.mu);
    bool open = s.fd >= 0 && s.mode != STR_READ;
    while (link != 0 && r.lun == lun) {
      std::string_view text(arena + link - 1 + CAPHDR, static_cast<size_t>(r.len));
      if (open && keeprecord(s, r.once != 0)) textlocked(lun, s, text);
      link = r.next;
      if (link != 0) std::memcpy(&r, arena + link - 1, sizeof r);
    }
    if (link == 0 && xlun == lun) {
      if (open && keeprecord(s, xonce)) textlocked(lun, s, xtext);
      xlun = -1;
    }
  }
  if (pfirst[pile] != 0) {
    pfirst[pile] = plast[pile] = 0;
    nheld.fetch_sub(1, std::memory_order_relaxed);
  }
}

void capture(int pile, int lun, std::string_view text, bool once = false) {
  if (text.empty()) return;
  int off = -1;
  if (text.size() <= static_cast<size_t>(ARENASZ - CAPHDR - 8)) {
    int size = (CAPHDR + static_cast<int>(text.size()) + 7) & ~7;
    off = claim(size);
  }
  if (off < 0) {
    // Arena full: keep the pile's own order and lose nothing.
    writepile(pile, lun, text, once);
    novfl.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  CapRec r{0, lun, static_cast<int>(text.size()), once ? 1 : 0};
  std::memcpy(arena + off, &r, sizeof r);
  std::memcpy(arena + off + CAPHDR, text.data(), text.size());
  int link = off + 1;
  if (plast[pile] == 0) {
    pfirst[pile] = link;
    nheld.fetch_add(1, std::memory_order_relaxed);
  } else {
    std::memcpy(arena + plast[pile] - 1 + offsetof(CapRec, next), &link, sizeof link);
  }
  plast[pile] = link;
}

// The name that "Names.dat" gives the file of a stream, trailing blanks
// cut; empty for a stream that no record names.
std::string_view namedpath(int lun) {
  const int rec = names_record(lun);
  if (rec == 0) return {};
  const char* f = FNAMES.NAMES[rec - 1];
  int n = LNAME;
  while (n > 0 && f[n - 1] == ' ')
    --n;
  return std::string_view(f, static_cast<size_t>(n));
}

// The stream of a record of "Names.dat", 0 for none.
int recordstream(int rec) {
  for (int lun = 1; lun < NLUN; ++lun)
    if (names_record(lun) == rec) return lun;
  return 0;
}

// stat of a path given as a view; false when it names nothing.
bool statpath(std::string_view path, struct stat& st) {
  char p[PATHSZ];
  return cpath(path, p) && ::stat(p, &st) == 0;
}

// Empties the regular file at path when it is still the file st describes.
// Returns 0 or an errno-style code. Opens without creating and without
// waiting.
int emptyfile(std::string_view path, const struct stat& st) {
  char p[PATHSZ];
  if (!cpath(path, p)) return ENOENT;
  const int fd = ::open(p, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno ? errno : EIO;
  int err = 0;
  struct stat now;
  if (::fstat(fd, &now) != 0) {
    err = errno ? errno : EIO;
  } else if (S_ISREG(now.st_mode) && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
    if (::ftruncate(fd, 0) != 0) err = errno ? errno : EIO;
  }
  ::close(fd);
  return err;
}

} // namespace

int names_record(int lun) {
  switch (lun) {
  case LUNINP: return 5;
  case LUNECH: return 6;
  case LUNRES: return 7;
  case LUNSUM: return 8;
  case LUNPLT: return 9;
  case LUNRUN: return 10;
  case LUNSTA: return 11;
  case LUNCMP: return 12;
  case LUNPRG: return 13;
  case LUNTRC: return 14;
  case LUNFLX: return 15;
  case LUNPNT: return 16;
  case LUNSCR: return 17;
  case LUNSTP: return 18;
  case LUNEQS: return 19;
  case LUNKMX: return 20;
  case LUNWRN: return 21;
  case LUNDMP: return 22;
  case LUNAXP: return 23;
  case LUNCRV: return 24;
  case LUNTRK: return 25;
  case LUNTSM: return 26;
  case LUNMCR: return 27;
  default: return 0;
  }
}

int stream_open(int lun, std::string_view name, int mode) {
  return openslot(lun, name, mode, false);
}

int stream_open_regular(int lun, std::string_view name, int mode) {
  return openslot(lun, name, mode, true);
}

int stream_open_named(int lun, int mode) {
  if (names_record(lun) == 0) return EBADF;
  return openslot(lun, namedpath(lun), mode, true);
}

const char* special_file_kind(std::string_view path) {
  char p[PATHSZ];
  if (!cpath(path, p)) return nullptr;
  struct stat st;
  if (::stat(p, &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
  return kindtext(st.st_mode);
}

void stream_read_limit(int lun, long long bytes) {
  if (!valid(lun)) return;
  Slot& s = slots[lun];
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.fd >= 0 && bytes < s.rleft) s.rleft = bytes < 0 ? 0 : bytes;
}

void stream_start_run() {
  for (Slot& s : slots) {
    std::lock_guard<std::mutex> lock(s.mu);
    s.wrote = false;
    s.wbytes = 0;
  }
  {
    std::lock_guard<std::mutex> lock(wrotemu);
    nwrote = 0;
    wrotefull = false;
  }
  stream_reset_failure();
  anyonce.store(true, std::memory_order_relaxed);
  clearonce();
}

namespace {

bool samefile(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  struct stat sa, sb;
  if (statpath(a, sa) && statpath(b, sb)) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  namespace fs = std::filesystem;
  return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

} // namespace

bool stream_record_names_input(int rec, int& other) {
  other = 0;
  const int lun = recordstream(rec);
  if (lun == 0 || !runoutput(lun)) return false;
  const std::string_view path = namedpath(lun);
  if (samefile(path, NAMESDAT)) return true;
  for (int in : {LUNINP, LUNPRG, LUNSTP, LUNMCR}) {
    if (samefile(path, namedpath(in))) {
      other = names_record(in);
      return true;
    }
  }
  return false;
}

int stream_empty_unwritten(int from, int& err) {
  err = 0;
  FileId written[MXWROTE];
  int nw = 0;
  {
    std::lock_guard<std::mutex> lock(wrotemu);
    if (wrotefull) return 0;
    nw = nwrote;
    std::copy(wrotefiles, wrotefiles + nw, written);
  }
  // What the run reads: "Names.dat", the input data file, the stop file and
  // the moment-curvature report by their names, and every file still open
  // for reading.
  FileId inputs[NLUN + 4];
  int ni = 0;
  struct stat st;
  for (std::string_view path :
       {std::string_view(NAMESDAT), namedpath(LUNINP), namedpath(LUNSTP), namedpath(LUNMCR)})
    if (statpath(path, st)) inputs[ni++] = {st.st_dev, st.st_ino};
  for (Slot& s : slots) {
    std::lock_guard<std::mutex> lock(s.mu);
    if (s.fd >= 0 && s.mode == STR_READ) inputs[ni++] = {s.dev, s.ino};
  }

  for (int rec = std::max(from, 1); rec <= NNAMES; ++rec) {
    const int lun = recordstream(rec);
    if (lun == 0 || !runoutput(lun)) continue;
    const std::string_view path = namedpath(lun);
    // A name that does not exist stays so; only a regular file that holds
    // something and that the run neither reads nor wrote is emptied.
    if (!statpath(path, st) || !S_ISREG(st.st_mode) || st.st_size == 0) continue;
    if (sameid(inputs, ni, st) || sameid(written, nw, st)) continue;
    err = emptyfile(path, st);
    if (err != 0) return rec;
  }
  return 0;
}

bool stream_is_open(int lun) {
  return valid(lun) && slots[lun].fd >= 0;
}

int stream_mode(int lun) {
  return valid(lun) ? slots[lun].mode : STR_TEXT;
}

void stream_write(int lun, std::string_view text) {
  if (!valid(lun)) return;
  if (cappile != 0) return capture(cappile, lun, text);
  writedirect(lun, text);
}

void stream_end_line(int lun) {
  stream_write(lun, "\n");
}

void stream_write_once_per_loop(int lun, std::string_view text) {
  if (!valid(lun)) return;
  if (cappile != 0) return capture(cappile, lun, text, true);
  writedirect(lun, text);
}

bool stream_line_open(int lun) {
  if (!valid(lun)) return false;
  Slot& s = slots[lun];
  std::lock_guard<std::mutex> lock(s.mu);
  return s.fd >= 0 && s.lineopen;
}

void stream_write_record(int lun, const void* data, std::int32_t nbytes) {
  if (!valid(lun) || nbytes < 0) return;
  Slot& s = slots[lun];
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.fd < 0 || s.mode == STR_READ) return;
  unsigned char len[4];
  auto n = static_cast<std::uint32_t>(nbytes);
  for (int k = 0; k < 4; ++k)
    len[k] = static_cast<unsigned char>((n >> (8 * k)) & 0xFFu);
  putlocked(lun, s, reinterpret_cast<const char*>(len), 4);
  putlocked(lun, s, static_cast<const char*>(data), nbytes);
  putlocked(lun, s, reinterpret_cast<const char*>(len), 4);
}

void stream_empty(int lun) {
  if (!valid(lun)) return;
  Slot& s = slots[lun];
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.fd < 0 || s.mode == STR_READ) return;
  firstwrite(s);
}

void stream_flush(int lun) {
  if (!valid(lun)) return;
  Slot& s = slots[lun];
  std::lock_guard<std::mutex> lock(s.mu);
  flushlocked(lun, s);
}

void stream_flush_all() {
  for (int lun = 0; lun < NLUN; ++lun)
    stream_flush(lun);
}

void stream_close(int lun) {
  if (!valid(lun)) return;
  Slot& s = slots[lun];
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.fd < 0) return;
  if (s.mode != STR_READ) {
    if (s.lineopen) textlocked(lun, s, "\n");
    flushlocked(lun, s);
  }
  if (::close(s.fd) != 0 && s.mode != STR_READ) markfail(lun, s);
  s.fd = -1;
  s.path[0] = '\0';
  s.lineopen = false;
}

int stream_read(int lun, std::string_view& line) {
  line = {};
  if (!valid(lun)) return EBADF;
  Slot& s = slots[lun];
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.fd < 0) return EBADF;
  if (s.mode != STR_READ) flushlocked(lun, s);
  // Move the unread rest to the front, then fill until a line end is held.
  for (;;) {
    const char* start = s.rbuf + s.rpos;
    const void* nl = std::memchr(start, '\n', static_cast<size_t>(s.rlen - s.rpos));
    if (nl != nullptr || s.reof || (s.rpos == 0 && s.rlen == RBUFSZ)) {
      int end = nl ? static_cast<int>(static_cast<const char*>(nl) - s.rbuf) : s.rlen;
      if (nl == nullptr && end == s.rpos) return -1; // nothing left
      int len = end - s.rpos;
      if (len > 0 && s.rbuf[end - 1] == '\r') --len;
      line = std::string_view(start, static_cast<size_t>(len));
      s.rpos = nl ? end + 1 : end;
      ++s.lineno;
      return 0;
    }
    if (s.rpos > 0) {
      std::memmove(s.rbuf, s.rbuf + s.rpos, static_cast<size_t>(s.rlen - s.rpos));
      s.rlen -= s.rpos;
      s.rpos = 0;
      continue;
    }
    const long long room = RBUFSZ - s.rlen;
    const size_t want = static_cast<size_t>(room < s.rleft ? room : s.rleft);
    ssize_t n = want == 0 ? 0 : ::read(s.fd, s.rbuf + s.rlen, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno ? errno : EIO;
    if (n == 0) s.reof = true;
    s.rlen += static_cast<int>(n);
    s.rleft -= n;
  }
}

int stream_line_number(int lun) {
  return valid(lun) ? slots[lun].lineno : 0;
}

std::string_view stream_name(int lun) {
  return valid(lun) ? std::string_view(slots[lun].path) : "";
}

int stream_failed_write() {
  return firstfail.load();
}

void stream_reset_failure() {
  firstfail.store(0);
}

void begin_pile_output(int pile) {
  (void)capsync.load(std::memory_order_acquire);
  cappile = pile >= 1 && pile <= MXPSLT ? pile : 0;
}

void end_pile_output() {
  if (cappile != 0) capsync.fetch_add(1, std::memory_order_acq_rel);
  cappile = 0;
}

void flush_pile_output(int first, int last) {
  (void)capsync.load(std::memory_order_acquire);
  if (first < 1) first = 1;
  if (last > MXPSLT) last = MXPSLT;
  if (nheld.load(std::memory_order_relaxed) != 0)
    for (int pile = first; pile <= last; ++pile)
      writepile(pile);
  // With every list empty the whole arena is free again.
  if (nheld.load(std::memory_order_relaxed) == 0) arenatop.store(0, std::memory_order_relaxed);
  clearonce();
  capsync.fetch_add(1, std::memory_order_acq_rel);
}

long long PILEOUTOVFL() {
  return novfl.load(std::memory_order_relaxed);
}
