// Thread count of a parallel region. The automatic count leaves one or two
// processors free for the host; an explicit request is honoured up to the
// processor count. No region runs more threads than it has items, and the
// two-iteration result writers never more than two.
#include "base/nthread.h"

#include "records/runstate.h"

#include <algorithm>

int thread_count(int nreq, int nproc, int nitems, int iwriter) {
  int n;
  if (nreq != 0) {
    n = std::min(nreq, nproc);
  } else if (nproc > 3) {
    n = nproc - 2;
  } else if (nproc >= 2) {
    n = nproc - 1;
  } else {
    n = 1;
  }
  n = std::min(n, nitems);
  if (iwriter == 1) n = std::min(n, 2);
  // A region cannot run on zero or fewer threads.
  return std::max(n, 1);
}

int NTHREAD(int nreq, int /*nproc*/, int& nthuse, int& nthmax, int nitems, int iwriter) {
  int n = thread_count(nreq, RUNTIM.NPROC, nitems, iwriter);
  nthuse = std::max(nthuse, n);
  nthmax = std::max(nthmax, n);
  return n;
}
