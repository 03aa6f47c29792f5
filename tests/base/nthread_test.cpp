// Thread count of the parallel regions: the automatic count, the caps by
// processors, items and writers, the clamp to at least one thread, and the
// running maxima that only grow.
#include "base/nthread.h"
#include "records/runstate.h"

#include <gtest/gtest.h>

#include <omp.h>

TEST(Nthread, CountTable) {
  struct Case {
    int nreq, nproc, nitems, iwriter, want;
    const char* why;
  } cases[] = {
      {0, 8, 100, 0, 6, "automatic on 8 processors leaves two free"},
      {0, 4, 100, 0, 2, "automatic just above 3 processors"},
      {0, 3, 100, 0, 2, "automatic on 3 processors leaves one free"},
      {0, 2, 100, 0, 1, "automatic on 2 processors"},
      {0, 1, 100, 0, 1, "automatic on 1 processor"},
      {16, 8, 100, 0, 8, "a request above the processors is cut to them"},
      {3, 8, 100, 0, 3, "a request below the processors is honoured"},
      {4, 8, 3, 0, 3, "never more threads than piles"},
      {0, 8, 100, 1, 2, "the two-way writers run on at most 2"},
      {1, 8, 100, 1, 1, "a writer request of 1 stays 1"},
      {16, 8, 1, 1, 1, "every cap at once"},
      {0, 8, 0, 0, 1, "no piles still gives a usable team"},
      {-2, 8, 100, 0, 1, "a negative request gives 1"},
      {0, 0, 100, 0, 1, "unknown processor count gives 1"},
      {5, -1, 100, 0, 1, "negative processor count gives 1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(thread_count(c.nreq, c.nproc, c.nitems, c.iwriter), c.want) << c.why;
}

TEST(Nthread, WrapperUsesTheRecordedProcessorsAndOnlyRaisesTheMaxima) {
  RuntimRec saved = RUNTIM;
  const int ompmax = omp_get_max_threads();
  RUNTIM.NPROC = 8;
  RUNTIM.NTHUSE = 1;
  RUNTIM.NTHMAX = 1;
  struct Step {
    int nreq, nitems, iwriter, want, use, max;
  } steps[] = {
      {0, 40, 0, 6, 6, 6},  // the processor argument (1 below) is not read
      {2, 40, 0, 2, 6, 6},  // a smaller count leaves the maxima
      {0, 40, 1, 2, 6, 6},  // a writer region
      {16, 40, 0, 8, 8, 8}, // a larger request raises both
      {0, 0, 0, 1, 8, 8},   // no piles
  };
  for (const Step& s : steps) {
    int n = NTHREAD(s.nreq, 1, RUNTIM.NTHUSE, RUNTIM.NTHMAX, s.nitems, s.iwriter);
    EXPECT_EQ(n, s.want);
    EXPECT_EQ(RUNTIM.NTHUSE, s.use);
    EXPECT_EQ(RUNTIM.NTHMAX, s.max);
  }
  // The process-wide OpenMP setting is never touched, so the processor
  // count of a later run does not decay.
  EXPECT_EQ(omp_get_max_threads(), ompmax);
  RUNTIM = saved;
}
