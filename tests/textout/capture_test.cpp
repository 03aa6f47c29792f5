// Per-pile output capture of the parallel pile loops: warnings written by the
// piles of a loop reach their files in pile order, byte for byte the same on
// any number of threads; a full arena loses nothing.
#include "control/test_support.h"
#include "records/capacity.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Blocks of warnings that pile i writes: 0 to 3, so that some piles are
// silent.
int nblocks(int i) {
  return (i * 7) % 4;
}

// One warning block of pile i: a whole record to the warnings file through
// the layout writer, and a line built from three pieces to the runtime file.
void writeblock(int i, int b) {
  write_formatted(LUNWRN, "(5X,'PILE',I6,'  BLOCK',I3)", {i, b});
  write_formatted(LUNWRN, "(5X,'SECOND RECORD OF PILE',I6)", {i});
  stream_write(LUNRUN, " ** WARNING ** PILE");
  char num[16];
  std::snprintf(num, sizeof num, "%6d", i);
  stream_write(LUNRUN, num);
  stream_end_line(LUNRUN);
}

// The files a serial run writes, composed here from the layouts by hand.
void expected(int np, std::string& wrn, std::string& run) {
  char line[80];
  for (int i = 1; i <= np; ++i)
    for (int b = 1; b <= nblocks(i); ++b) {
      std::snprintf(line, sizeof line, "     PILE%6d  BLOCK%3d\n", i, b);
      wrn += line;
      std::snprintf(line, sizeof line, "     SECOND RECORD OF PILE%6d\n", i);
      wrn += line;
      std::snprintf(line, sizeof line, " ** WARNING ** PILE%6d\n", i);
      run += line;
    }
}

// Burns time, more for the low piles, so that on several threads the high
// blocks of piles reach their writes first.
void delay(int units) {
  volatile double x = 0.0;
  for (int k = 0; k < units * 50; ++k)
    x = x + 1.0;
}

void pileloop(int nthreads, int np) {
  ASSERT_EQ(stream_open(LUNWRN, "w.txt", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNRUN, "r.txt", STR_TEXT), 0);
#pragma omp parallel for schedule(static) num_threads(nthreads)
  for (int i = 1; i <= np; ++i) {
    delay(np - i);
    begin_pile_output(i);
    for (int b = 1; b <= nblocks(i); ++b)
      writeblock(i, b);
    end_pile_output();
  }
  flush_pile_output(1, np);
  stream_close(LUNWRN);
  stream_close(LUNRUN);
}

} // namespace

TEST(Capture, FilesInPileOrderOnAnyThreadCount) {
  TempDir tmp;
  const int np = 500;
  std::string wantw, wantr;
  expected(np, wantw, wantr);
  const long long ovfl = PILEOUTOVFL();
  for (int nt : {1, 2, 3, 8}) {
    SCOPED_TRACE(nt);
    pileloop(nt, np);
    EXPECT_EQ(readtext("w.txt"), wantw);
    EXPECT_EQ(readtext("r.txt"), wantr);
  }
  EXPECT_EQ(PILEOUTOVFL(), ovfl);
}

TEST(Capture, OnlyCapturedWritesWaitForTheFlushInPileOrder) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNDMP, "d.txt", STR_TEXT), 0);
  stream_write(LUNDMP, "A\n");
  begin_pile_output(5);
  stream_write(LUNDMP, "B");
  stream_end_line(LUNDMP);
  end_pile_output();
  stream_write(LUNDMP, "C\n");
  begin_pile_output(2);
  stream_write(LUNDMP, "D\n");
  end_pile_output();
  // Pile numbers outside the slots capture nothing.
  begin_pile_output(0);
  stream_write(LUNDMP, "E\n");
  begin_pile_output(MXPSLT + 1);
  stream_write(LUNDMP, "F\n");
  end_pile_output();
  stream_flush(LUNDMP);
  EXPECT_EQ(readtext("d.txt"), "A\nC\nE\nF\n");
  // A flush covers only its range of piles.
  flush_pile_output(3, 10);
  stream_flush(LUNDMP);
  EXPECT_EQ(readtext("d.txt"), "A\nC\nE\nF\nB\n");
  flush_pile_output(1, MXPSLT);
  stream_flush(LUNDMP);
  EXPECT_EQ(readtext("d.txt"), "A\nC\nE\nF\nB\nD\n");
  // Nothing is left to write twice.
  flush_pile_output(1, MXPSLT);
  stream_close(LUNDMP);
  EXPECT_EQ(readtext("d.txt"), "A\nC\nE\nF\nB\nD\n");
}

TEST(Capture, FullArenaLosesNothingAndKeepsEachPilesOrder) {
  TempDir tmp;
  // 2,000 piles of three 1,000-character records: more than the arena holds.
  const int np = 2000, nrec = 3;
  auto record = [](int i, int k) {
    char head[32];
    std::snprintf(head, sizeof head, "PILE%6d REC%2d ", i, k);
    std::string s(head);
    s.append(1000 - s.size(), static_cast<char>('a' + (i + k) % 26));
    return s;
  };
  const long long before = PILEOUTOVFL();
  ASSERT_EQ(stream_open(LUNWRN, "w.txt", STR_TEXT), 0);
#pragma omp parallel for schedule(static) num_threads(8)
  for (int i = 1; i <= np; ++i) {
    begin_pile_output(i);
    // Warnings inside the pile loops are written as whole lines.
    for (int k = 1; k <= nrec; ++k)
      stream_write(LUNWRN, record(i, k) + "\n");
    end_pile_output();
  }
  flush_pile_output(1, np);
  stream_close(LUNWRN);
  EXPECT_GT(PILEOUTOVFL(), before);

  std::vector<std::string> got = lines(readtext("w.txt"));
  ASSERT_EQ(got.size(), static_cast<size_t>(np * nrec));
  // Every record whole and present once; within a pile, in the order written.
  std::vector<int> seen(np + 1, 0);
  for (const std::string& l : got) {
    int i = 0, k = 0;
    ASSERT_EQ(std::sscanf(l.c_str(), "PILE%d REC%d", &i, &k), 2) << l.substr(0, 20);
    ASSERT_TRUE(i >= 1 && i <= np);
    EXPECT_EQ(l, record(i, k));
    EXPECT_EQ(k, seen[static_cast<size_t>(i)] + 1) << "pile " << i;
    seen[static_cast<size_t>(i)] = k;
  }
  for (int i = 1; i <= np; ++i)
    EXPECT_EQ(seen[static_cast<size_t>(i)], nrec);

  // The flush freed the arena: the next loop is back in pile order.
  const long long after = PILEOUTOVFL();
  std::string wantw, wantr;
  expected(300, wantw, wantr);
  pileloop(8, 300);
  EXPECT_EQ(readtext("w.txt"), wantw);
  EXPECT_EQ(readtext("r.txt"), wantr);
  EXPECT_EQ(PILEOUTOVFL(), after);
}

TEST(Capture, TextWrittenOncePerLoopIsTheFirstInPileOrder) {
  // Piles 7, 11, 12, ... (every pile from 7 whose number is not a multiple
  // of 3) write a text once per loop to the runtime file and to the dump
  // file, and every pile writes an ordinary line: each file keeps the
  // ordinary lines of every pile and the once-text of pile 7 alone, in its
  // place among them, on any thread count; the next loop writes its own.
  TempDir tmp;
  const int np = 300;
  auto writes = [](int i) { return i >= 7 && i % 3 != 0; };
  std::string want;
  for (int i = 1; i <= np; ++i) {
    want += "PILE " + std::to_string(i) + "\n";
    if (i == 7) want += "ONCE FROM PILE 7\n";
  }
  for (int nt : {1, 2, 8}) {
    SCOPED_TRACE(nt);
    ASSERT_EQ(stream_open(LUNRUN, "r.txt", STR_TEXT), 0);
    ASSERT_EQ(stream_open(LUNDMP, "d.txt", STR_TEXT), 0);
    for (int loop = 1; loop <= 2; ++loop) {
#pragma omp parallel for schedule(static) num_threads(nt)
      for (int i = 1; i <= np; ++i) {
        delay(np - i);
        begin_pile_output(i);
        for (int lun : {LUNRUN, LUNDMP}) {
          stream_write(lun, "PILE " + std::to_string(i) + "\n");
          if (writes(i))
            stream_write_once_per_loop(lun, "ONCE FROM PILE " + std::to_string(i) + "\n");
        }
        end_pile_output();
      }
      flush_pile_output(1, np);
    }
    // Outside a capture the text is written as any other.
    stream_write_once_per_loop(LUNDMP, "SERIAL\n");
    stream_write_once_per_loop(LUNDMP, "SERIAL\n");
    stream_close(LUNRUN);
    stream_close(LUNDMP);
    EXPECT_EQ(readtext("r.txt"), want + want);
    EXPECT_EQ(readtext("d.txt"), want + want + "SERIAL\nSERIAL\n");
  }
}

TEST(Capture, TextWrittenOncePerLoopStaysOnceWhenTheArenaIsFull) {
  // 2,000 piles of 3,000 characters fill the arena: some piles go to the
  // file during the loop. Every pile writes the once-text, and the file
  // still holds it once.
  TempDir tmp;
  const int np = 2000;
  const std::string big(2999, 'x');
  const long long before = PILEOUTOVFL();
  ASSERT_EQ(stream_open(LUNWRN, "w.txt", STR_TEXT), 0);
#pragma omp parallel for schedule(static) num_threads(8)
  for (int i = 1; i <= np; ++i) {
    begin_pile_output(i);
    stream_write(LUNWRN, big + "\n");
    stream_write_once_per_loop(LUNWRN, "ONCE\n");
    end_pile_output();
  }
  flush_pile_output(1, np);
  stream_close(LUNWRN);
  EXPECT_GT(PILEOUTOVFL(), before);
  const std::vector<std::string> got = lines(readtext("w.txt"));
  EXPECT_EQ(std::count(got.begin(), got.end(), "ONCE"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), big), np);
}
