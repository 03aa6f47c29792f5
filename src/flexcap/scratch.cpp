// Unformatted scratch files of the flexible cap with their record framing,
// write buffering and the backward block reads of the frontal solver's
// back-substitution. Used by SLABSTF, FRNTSLV, SLABSTR and SLABAN.
#include "flexcap/scratch.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t WBUF = 1 << 20; // bytes buffered before a write
constexpr std::size_t RBLK = 1 << 22; // bytes of a backward read block

struct Scratch {
  int fd = -1;
  std::string name;
  long long pos = 0;      // current position (bytes)
  long long bufstart = 0; // file offset of wbuf's first byte
  std::vector<char> wbuf;
  bool ok = true;
  // Backward read block: records [blk0, blk0 + nblk) of length blen.
  std::vector<char> rblk;
  long long blk0 = 0, nblk = 0, blen = -1;
};

Scratch files[3];

// All n bytes at offset off, through pread or pwrite; false on a failure or
// an early end of the file.
template <class Buf, class Io> bool transfer(Io io, int fd, Buf* p, std::size_t n, long long off) {
  while (n > 0) {
    ssize_t k = io(fd, p, n, off);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
    off += k;
  }
  return true;
}

bool fullwrite(int fd, const char* p, std::size_t n, long long off) {
  return transfer(::pwrite, fd, p, n, off);
}

bool fullread(int fd, char* p, std::size_t n, long long off) {
  return transfer(::pread, fd, p, n, off);
}

bool flush(Scratch& s) {
  if (!s.wbuf.empty()) {
    if (!fullwrite(s.fd, s.wbuf.data(), s.wbuf.size(), s.bufstart)) s.ok = false;
    s.wbuf.clear();
  }
  s.bufstart = s.pos;
  return s.ok;
}

std::int32_t total(std::initializer_list<ScrIn> items) {
  std::int64_t n = 0;
  for (const ScrIn& it : items)
    n += it.n;
  return n > INT32_MAX ? -1 : static_cast<std::int32_t>(n);
}

void scatter(const char* p, std::initializer_list<ScrIn> items) {
  for (const ScrIn& it : items) {
    std::memcpy(it.p, p, static_cast<std::size_t>(it.n));
    p += it.n;
  }
}

bool framed(const char* rec, std::int32_t len) {
  std::int32_t a, b;
  std::memcpy(&a, rec, 4);
  std::memcpy(&b, rec + 4 + len, 4);
  return a == len && b == len;
}

} // namespace

int scratch_open(int f, const char* name) {
  Scratch& s = files[f];
  if (s.fd >= 0) scratch_close(f);
  int fd = ::open(name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno ? errno : EIO;
  s = Scratch{};
  s.fd = fd;
  s.name = name;
  s.wbuf.reserve(WBUF);
  return 0;
}

const char* scratch_name(int f) {
  return files[f].name.c_str();
}

bool scratch_close(int f) {
  Scratch& s = files[f];
  if (s.fd < 0) return true;
  bool ok = flush(s);
  if (::close(s.fd) != 0) ok = false;
  s = Scratch{};
  return ok;
}

bool scratch_rewind(int f) {
  Scratch& s = files[f];
  if (s.fd < 0) return false;
  bool ok = flush(s);
  s.pos = s.bufstart = 0;
  s.nblk = 0;
  return ok;
}

bool scratch_flush(int f) {
  Scratch& s = files[f];
  return s.fd >= 0 && flush(s);
}

bool scratch_write(int f, std::initializer_list<ScrOut> items) {
  Scratch& s = files[f];
  if (s.fd < 0) return false;
  std::int64_t len = 0;
  for (const ScrOut& it : items)
    len += it.n;
  if (len > INT32_MAX) return false;
  const auto n = static_cast<std::int32_t>(len);
  if (s.bufstart + static_cast<long long>(s.wbuf.size()) != s.pos) flush(s);
  if (s.wbuf.size() + static_cast<std::size_t>(n) + 8 > WBUF && !flush(s)) return false;
  const char* head = reinterpret_cast<const char*>(&n);
  s.wbuf.insert(s.wbuf.end(), head, head + 4);
  for (const ScrOut& it : items) {
    const char* p = static_cast<const char*>(it.p);
    s.wbuf.insert(s.wbuf.end(), p, p + it.n);
  }
  s.wbuf.insert(s.wbuf.end(), head, head + 4);
  s.pos += static_cast<long long>(n) + 8;
  s.nblk = 0; // a read-back block may hold what this record replaced
  if (s.wbuf.size() >= WBUF) return flush(s);
  return s.ok;
}

bool scratch_read(int f, std::initializer_list<ScrIn> items) {
  Scratch& s = files[f];
  if (s.fd < 0 || !flush(s)) return false;
  const std::int32_t n = total(items);
  if (n < 0) return false;
  std::vector<char> rec(static_cast<std::size_t>(n) + 8);
  if (!fullread(s.fd, rec.data(), rec.size(), s.pos) || !framed(rec.data(), n)) return false;
  scatter(rec.data() + 4, items);
  s.pos += static_cast<long long>(n) + 8;
  s.bufstart = s.pos;
  return true;
}

bool scratch_read_at(int f, long long k, std::initializer_list<ScrIn> items) {
  Scratch& s = files[f];
  if (s.fd < 0 || k < 0 || !flush(s)) return false;
  const std::int32_t n = total(items);
  if (n < 0) return false;
  const long long rl = static_cast<long long>(n) + 8;
  if (s.blen != n || k < s.blk0 || k >= s.blk0 + s.nblk) {
    // Read the block of records that ends with record k.
    long long per = static_cast<long long>(RBLK) / rl;
    if (per < 1) per = 1;
    const long long first = k + 1 > per ? k + 1 - per : 0;
    const long long cnt = k + 1 - first;
    s.rblk.resize(static_cast<std::size_t>(cnt * rl));
    s.nblk = 0;
    if (!fullread(s.fd, s.rblk.data(), s.rblk.size(), first * rl)) return false;
    s.blk0 = first;
    s.nblk = cnt;
    s.blen = n;
  }
  const char* rec = s.rblk.data() + (k - s.blk0) * rl;
  if (!framed(rec, n)) return false;
  scatter(rec + 4, items);
  return true;
}
