// The load case and combination loop through whole runs: its headings and
// progress messages, skipped cases, the files it opens around the solves,
// stop requests between and inside the cases, the thread count each case
// reports, the options it refuses, and a case's results whatever runs
// before or after it.
// The piles are springs through the cap solver's evaluation seam where the
// test needs to act during a solve (equilib/capsol_support.h).
#include "control/runcases.h"

#include "control/run.h"
#include "base/status.h"
#include "equilib/capsol_support.h"
#include "equilib/fvec.h"
#include "records/loads.h"
#include "records/runstate.h"
#include "textout/layout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace {

GroupInput springgroup(int ncases, int ncombs) {
  GroupInput g;
  g.title = "CASE LOOP FIXTURE";
  g.piles = {PileRow{-3, 0}, PileRow{3, 0}};
  for (int i = 1; i <= ncases; ++i) {
    CaseRow c;
    c.name = "CASE NUMBER " + std::to_string(i);
    c.load = {1000.0 * i, 0, 0, 0, 0, 0};
    c.nthrd = 1;
    g.cases.push_back(c);
  }
  for (int j = 1; j <= ncombs; ++j) {
    CombRow c;
    c.pairs = {{1, 1.0}};
    c.nthrd = 1;
    g.combs.push_back(c);
  }
  return g;
}

std::string pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++n;
  return n;
}

// The stop request the host would write while a given case runs: in the
// result pass of that case (then the loop sees it after the case) or at its
// first iteration (then the solver sees it).
std::atomic<int> STOPCASE{0};
std::atomic<int> STOPKFLAG{0};
std::atomic<bool> STOPPED{false};

void stopping(int pile, double* F, const double* u, int& status) {
  springf(pile, F, u, status);
  if (LOADCASE.ILC == STOPCASE && LOADCOMB.ICB == 0 && ASTATE.KFLAG == STOPKFLAG &&
      !STOPPED.exchange(true)) {
    std::ofstream("f18.txt") << "1\n";
  }
}

class CaseLoop : public ::testing::Test {
protected:
  void SetUp() override { STOPPED = false; }
  TempDir tmp;
  UseSpring spring;
};

} // namespace

TEST_F(CaseLoop, HeadingsProgressAndFilesOfAPlainRun) {
  GroupInput g = springgroup(2, 1);
  ASSERT_EQ(wholerun(groupinput(g)), 0) << readtext("f10.txt");
  const std::string title = pad("CASE LOOP FIXTURE", 80);
  const std::string res = readtext("f7.txt");
  const std::string start =
      "\n\n\n\n                 *****     COMPUTATION RESULTS     *****\n\n\n\n     " + title +
      "\n";
  EXPECT_NE(res.find(start +
                     "\n\n\n\n                 *****     LOAD CASES RESULTS      *****\n"
                     "\n\n\n     LOAD CASE :     1\n"
                     "     CASE NAME : " +
                     pad("CASE NUMBER 1", 80) + "\n     LOAD TYPE : " + pad("Live, LL", 32) + "\n"),
            std::string::npos)
      << res;
  EXPECT_NE(res.find("\n\n\n\n                 *****     LOAD COMBINATIONS RESULTS      *****\n"
                     "\n\n\n     LOAD COMB. :     1\n     COMB. NAME : " +
                     pad("COMBINATION", 80) + "\n"),
            std::string::npos);
  const std::string cmp = readtext("f12.txt");
  EXPECT_NE(cmp.find("** COMPUTATION RESULTS **\n" + title +
                     "\nLOAD CASES RESULTS \nLOAD CASE :     1\n"),
            std::string::npos);
  EXPECT_NE(cmp.find("\nLOAD COMBINATIONS RESULTS \nLOAD COMB. :     1\n"), std::string::npos);
  const std::string rt = readtext("f10.txt");
  EXPECT_NE(rt.find("\n\n\n     COMPUTATION IS PROCEEDING......\n"), std::string::npos);
  EXPECT_NE(
      rt.find("\n\n\n     LOAD CASE :     2\n     CASE NAME : " + pad("CASE NUMBER 2", 80) + "\n"),
      std::string::npos);
  EXPECT_NE(rt.find("     ANALYSIS FOR LOAD CASE   2/  2 FINISHED\n\n     Execution Time"),
            std::string::npos);
  EXPECT_NE(rt.find("     ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n     Execution Time"),
            std::string::npos);
  EXPECT_EQ(count(rt, "     Serial processing :"), 3u) << "one time report per case";
  EXPECT_EQ(readtext("f13.txt"), "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n\n");
  // The equivalent-stiffness file is opened anew around each load-case solve
  // and never for a combination; the stiffness matrix file is opened and
  // closed around the load cases.
  EXPECT_EQ(readtext("f19.txt"), "LOAD CASE :     2\n");
  EXPECT_TRUE(exists("f20.txt"));
  EXPECT_NE(readtext("f22.txt").find("LOAD CASE :     2\n"), std::string::npos);
  // The temporary summary, appended to the summary file at the end.
  const std::string sum = readtext("f8.txt");
  EXPECT_NE(sum.find("\n     LOAD CASE :     1 \n"), std::string::npos);
  EXPECT_NE(sum.find("\n     LOAD COMB :     1 \n"), std::string::npos);
}

TEST_F(CaseLoop, SkippedCasesAndCombinations) {
  // The first case is not analysed: its headings and the section banners
  // are written (the envelopes are reset), the second case starts with its
  // own progress; a skipped combination likewise.
  GroupInput g = springgroup(2, 2);
  g.cases[0].inoanl = 1;
  g.combs[1].inoanl = 1;
  ASSERT_EQ(wholerun(groupinput(g)), 0);
  const std::string res = readtext("f7.txt");
  EXPECT_NE(res.find("LOAD CASES RESULTS "), std::string::npos);
  EXPECT_NE(res.find("     LOAD TYPE : " + pad("Live, LL", 32) +
                     "\n     NOTE: LOAD CASE WILL NOT BE ANALYZED\n\n\n\n     LOAD CASE :     2\n"),
            std::string::npos);
  EXPECT_NE(res.find("     COMB. NAME : " + pad("COMBINATION", 80) +
                     "\n     NOTE: LOAD COMB WILL NOT BE ANALYZED\n"),
            std::string::npos);
  EXPECT_NE(readtext("f10.txt").find("     NOTE: LOAD CASE WILL NOT BE ANALYZED\n"),
            std::string::npos);
  EXPECT_EQ(count(readtext("f10.txt"), "FINISHED"), 2u) << "no FINISHED for a skipped one";
  const auto st = lines(readtext("f11.txt"));
  const std::vector<std::string> want = {
      "LOAD CASES RESULTS ",
      "LOAD CASE :     1",
      "       ANALYSIS TO NOT RUN   ",
      "     9 ANALYSIS NOT PERFORMED",
      "LOAD CASE :     2",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "    1 ANALYSIS COMPLETED",
      "LOAD COMBINATIONS RESULTS ",
      "LOAD COMB. :     1",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "    1 ANALYSIS COMPLETED",
      "LOAD COMB. :     2",
      "       ANALYSIS TO NOT RUN   ",
      "     9 ANALYSIS NOT PERFORMED",
  };
  EXPECT_EQ(std::vector<std::string>(st.begin() + 2, st.end()), want);
}

TEST_F(CaseLoop, NoCaseAndNoCombination) {
  ASSERT_EQ(wholerun(groupinput(springgroup(0, 0))), 0);
  EXPECT_EQ(lines(readtext("f11.txt")).size(), 2u) << "the run heading and the title";
  EXPECT_EQ(readtext("f7.txt").find("LOAD CASES RESULTS"), std::string::npos);
  EXPECT_TRUE(exists("f20.txt")) << "the stiffness matrix file is still opened";
}

TEST_F(CaseLoop, StopWhileCaseThreeOfFive) {
  // Asked during the result pass of case 3: case 3 ends with its FINISHED
  // message, the check after it stops the run; no later case, no
  // combination.
  CAPEVAL.HEADF = stopping;
  STOPCASE = 3;
  STOPKFLAG = 1;
  ASSERT_EQ(wholerun(groupinput(springgroup(5, 1))), IRS_STOP);
  EXPECT_EQ(readtext("f13.txt"), "- ANALYSIS FOR LOAD CASE   3/  5 FINISHED\n\n\n");
  auto st = lines(readtext("f11.txt"));
  ASSERT_GE(st.size(), 3u);
  EXPECT_EQ(st[st.size() - 3], "LOAD CASE :     3");
  EXPECT_EQ(st.back(), "    1 ANALYSIS COMPLETED");
  EXPECT_EQ(readtext("f11.txt").find("LOAD CASE :     4"), std::string::npos);
  EXPECT_EQ(readtext("f7.txt").find("LOAD COMBINATIONS"), std::string::npos);
  EXPECT_NE(readtext("f10.txt").find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos);

  // Asked at the first iteration of case 3: the solver stops at its next
  // iteration; case 3 gets no status record and no FINISHED message.
  STOPPED = false;
  STOPKFLAG = 0;
  std::remove("f18.txt");
  ASSERT_EQ(wholerun(groupinput(springgroup(5, 1))), IRS_STOP);
  st = lines(readtext("f11.txt"));
  EXPECT_EQ(st.back(), "      ANALYSIS DUE TO TOTAL LOAD");
  EXPECT_EQ(st[st.size() - 2], "LOAD CASE :     3");
  EXPECT_EQ(count(readtext("f10.txt"), "FINISHED"), 2u);
  EXPECT_NE(readtext("f13.txt").find(" STEP:    1 TCUR:    1.0000 ITERATION:    2\n"),
            std::string::npos);
}

TEST(CaseLoopExample, BundledGroupRunsToTheEnd) {
  // The analysis the README's first command runs: every solve completes and
  // TABLE L reports the cap displacements of each case and combination.
  TempDir tmp;
  const std::string dir = std::string(TARNO_EXAMPLES) + "/group3x3/";
  writetext("Names.dat", readtext(dir + "Names.dat"));
  writetext("group3x3.inp", readtext(dir + "group3x3.inp"));
  ASSERT_EQ(ITARNO(12), 0) << readtext("group3x3.run");
  EXPECT_EQ(count(readtext("group3x3.sta"), "    1 ANALYSIS COMPLETED\n"), 3u);
  const std::string cmp = readtext("group3x3.cmp");
  for (int n = 1; n <= 3; ++n) {
    CapResult cap = compactcap(cmp, n);
    ASSERT_TRUE(cap.found) << n;
    EXPECT_GT(cap.U[1], 0.0) << "the cap settles under the vertical load";
  }
  EXPECT_EQ(
      count(readtext("group3x3.out"), "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *"), 3u);
}

TEST_F(CaseLoop, WorkingFilesThatCannotBeOpenedEndTheRunWithFortyOne) {
  // The stiffness matrix file (record 20) and the equivalent-stiffness file
  // (19) of the case loop, the pile results scratch file (17) and the pile
  // warnings file (21) of the solver are opened during the analysis; a name
  // in a missing directory ends the run through the end-of-run report.
  for (int rec : {17, 19, 20, 21}) {
    auto names = defaultnames("in.dat");
    names[rec - 1] = "nodir/file" + std::to_string(rec) + ".txt";
    writenames(names);
    writetext("in.dat", groupinput(springgroup(1, 0)));
    EXPECT_EQ(ITARNO(12), IRS_FILE) << rec;
    const std::string rt = readtext("f10.txt");
    EXPECT_NE(rt.find("A WORKING FILE OF THE ANALYSIS CANNOT BE OPENED"), std::string::npos) << rec;
    EXPECT_NE(rt.find("FILE: nodir/file" + std::to_string(rec) + ".txt"), std::string::npos) << rec;
    EXPECT_NE(rt.find("RECORD " + std::to_string(rec) + " OF Names.dat"), std::string::npos);
    EXPECT_NE(rt.find("* ERROR IN ANALYSIS *"), std::string::npos) << rec;
  }
}

namespace {

// The "( n/ m proc.)" part of the progress message in the progress file at
// each evaluation of a pile head, by load case (1, 2) and combination (-1).
std::mutex SEENLOCK;
std::map<int, std::set<std::string>> SEEN;

void watching(int pile, double* F, const double* u, int& status) {
  springf(pile, F, u, status);
  const std::string prg = readtext("f13.txt");
  const size_t a = prg.find(" ("), b = prg.find(" proc.)");
  if (a == std::string::npos || b == std::string::npos) return;
  const std::lock_guard<std::mutex> lock(SEENLOCK);
  SEEN[LOADCOMB.ICB > 0 ? -LOADCOMB.ICB : LOADCASE.ILC].insert(prg.substr(a, b + 7 - a));
}

} // namespace

TEST_F(CaseLoop, EachCaseReportsItsOwnThreadCount) {
  // Case 1 asks for 2 threads, case 2 and the combination for 1: each
  // prints its own count after it (it printed the largest count of the run
  // so far, 2), and the end of the run the largest count of the run. The
  // iteration messages of a case say what that case has used so far.
  SEEN.clear();
  CAPEVAL.HEADF = watching;
  GroupInput g = springgroup(2, 1);
  g.cases[0].nthrd = 2;
  ASSERT_EQ(wholerun(groupinput(g)), 0) << readtext("f10.txt");
  const int np = RUNTIM.NPROC;
  if (np < 2) GTEST_SKIP() << "one processor: every count is 1";
  auto procs = [np](int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%3d/%2d", n, np);
    return std::string(b);
  };
  const auto rt = lines(readtext("f10.txt"));
  std::vector<std::string> counts;
  for (const std::string& l : rt)
    if (l.rfind("     Number Processors :", 0) == 0) counts.push_back(l.substr(24));
  const std::vector<std::string> want = {procs(2), procs(1), procs(1), procs(2)};
  EXPECT_EQ(counts, want) << "case 1, case 2, the combination, the run";
  auto message = [np](int n) {
    char b[24];
    std::snprintf(b, sizeof b, " (%2d/%2d proc.)", n, np);
    return std::string(b);
  };
  EXPECT_TRUE(SEEN[1].count(message(2))) << "case 1 runs its piles on 2 threads";
  EXPECT_EQ(SEEN[2], std::set<std::string>{message(1)}) << "case 2 on 1";
  EXPECT_EQ(SEEN[-1], std::set<std::string>{message(1)}) << "the combination on 1";
}

namespace {

// ---- A case's results whatever runs around it ----

// A profile of layered soil: the example's soil with its layer 2 (a clay of
// code 1 like layer 1, from 12 to 25 ft) given another code and values, so
// that its top has an equivalent depth, and one that depends on the loading
// (the soft clay above resists 0.72 of its static ultimate resistance under
// cyclic loading).
struct Layered {
  const char* example;
  const char* code; // layer 2's record LYID LSOIL
  const char* top;  // its soil values at the top and the bottom
  const char* bottom;
  const char* why;
};

// Replaces the one occurrence of from in s by to.
void replaced(std::string& s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
}

// The example with the layered profile, load case 1 cyclic (ISTAT 0, NCYCL
// 100), load case 2 and the combination static. reversed gives load case
// 2's records first (the combination's pairs renumbered with them); off
// lists the solves switched off (INOANL 1): 1 and 2 the load cases in the
// example's numbering, 3 the combination.
std::string layeredinput(const Layered& c, bool reversed, const std::set<int>& off) {
  std::string s =
      readtext(std::string(TARNO_EXAMPLES) + "/" + c.example + "/" + c.example + ".inp");
  replaced(s, "2 1                         LYID\n", std::string(c.code) + "\n");
  replaced(s, "55 900 0 0 0 0.007 0.5 800 8100  SOILV top\n", std::string(c.top) + "\n");
  replaced(s, "57 1400 0 0 0 0.005 0.5 1100 12600  SOILV bottom\n", std::string(c.bottom) + "\n");
  std::vector<std::string> ls = lines(s);
  const size_t head = std::find(ls.begin(), ls.end(), "LOAD CASES") - ls.begin();
  // Each load case is 11 records (LCCTL to NFS), the combination follows.
  const size_t comb = head + 2 + 22;
  if (comb + 11 >= ls.size() || ls[comb] != "LOAD COMBINATIONS") {
    ADD_FAILURE() << c.example << ": the load cases are not the two of 11 records";
    return "";
  }
  std::vector<std::string> cases[2];
  for (int i = 0; i < 2; ++i) {
    cases[i].assign(ls.begin() + head + 2 + 11 * i, ls.begin() + head + 2 + 11 * (i + 1));
    cases[i][4] = std::string("2 2 1.0 0 0 0 1 ") + (off.count(i + 1) ? "1" : "0") + " 0";
  }
  const int first = reversed ? 1 : 0;
  for (int n = 1; n <= 2; ++n) {
    const int i = n == 1 ? first : 1 - first;
    cases[i][0] = std::to_string(n) + (i == 0 ? " 0 0 0 100 100 100" : " 0 0 1 0 100 100");
    std::copy(cases[i].begin(), cases[i].end(), ls.begin() + head + 2 + 11 * (n - 1));
  }
  ls[comb + 6] = std::string("2 2 0 0 0 1 ") + (off.count(3) ? "1" : "0") + " 0";
  ls[comb + 10] = reversed ? "2 1.0" : "1 1.0";
  ls[comb + 11] = reversed ? "1 0.6" : "2 0.6";
  std::string out;
  for (const std::string& l : ls)
    out += l + "\n";
  return out;
}

struct SolveFiles {
  int status = -1;
  std::string results, compact, casestat;
};

SolveFiles layeredrun(const Layered& c, bool reversed, const std::set<int>& off) {
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("in.dat", layeredinput(c, reversed, off));
  SolveFiles f;
  f.status = ITARNO(12);
  f.results = readtext("f7.txt");
  f.compact = readtext("f12.txt");
  f.casestat = readtext("f11.txt");
  return f;
}

// The lines of one solve in a results or compact file: those after its
// heading line ("LOAD CASE :     2", "LOAD COMB. :     1") up to the next
// solve or section, without the lines that change from run to run.
std::vector<std::string> solvelines(const std::string& text, const std::string& heading) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : lines(text)) {
    const bool head = l.find("LOAD CASE :") != std::string::npos ||
                      l.find("LOAD COMB. :") != std::string::npos ||
                      l.find("LOAD COMBINATIONS RESULTS") != std::string::npos;
    if (head) {
      in = l.size() >= heading.size() &&
           l.compare(l.size() - heading.size(), heading.size(), heading) == 0;
      continue;
    }
    if (in && !masked_report_line(l)) out.push_back(l);
  }
  // The blank lines before the next heading are the heading's.
  while (!out.empty() && out.back().find_first_not_of(' ') == std::string::npos)
    out.pop_back();
  return out;
}

// Empty when the two solves print the same lines; else the count of lines
// that differ and the first of them.
std::string difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size())
    return std::to_string(a.size()) + " lines against " + std::to_string(b.size());
  size_t n = 0, first = 0;
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k] != b[k] && n++ == 0) first = k;
  if (n == 0) return "";
  return std::to_string(n) + " lines differ, first:\n" + a[first] + "\n" + b[first];
}

} // namespace

TEST(CaseLoopExample, EachSolveSettlesTheEquivalentDepthsOfItsOwnLoading) {
  // Below the first soil layer a criterion's ultimate resistance starts at
  // the equivalent depth of the layer top, where the layer's own resistance
  // integrated from the ground equals that of the layers above; it depends
  // on the loading. A cyclic case, a static case and a static combination
  // each print every line of TABLE L and of the pile tables, in the results
  // file and in the compact file (9 digits), as they print them alone: in
  // the example's order (cyclic case, static case, combination) and with
  // the cases reversed. Every solve reaches its whole load.
  const Layered rows[] = {
      {"group2d", "2 4", "60 0 34 0 0 0.007 0.5 800 8100", "62 0 34 0 0 0.005 0.5 1100 12600",
       "2-D, soft clay over sand (code 4)"},
      {"group3x3", "2 3", "55 900 0 0 0 0.007 0.5 800 8100", "57 1400 0 0 0 0.005 0.5 1100 12600",
       "3-D, soft clay over stiff clay without free water (code 3)"},
  };
  for (const Layered& c : rows) {
    SCOPED_TRACE(c.why);
    const SolveFiles full = layeredrun(c, false, {});
    const SolveFiles reversed = layeredrun(c, true, {});
    for (const SolveFiles* f : {&full, &reversed}) {
      ASSERT_EQ(f->status, 0) << f->results;
      EXPECT_EQ(count(f->casestat, "    1 ANALYSIS COMPLETED\n"), 3u) << f->casestat;
    }
    struct Solve {
      std::set<int> others; // switched off to run the solve alone
      const char *infull, *inreversed, *what;
    } solves[] = {{{2, 3}, "LOAD CASE :     1", "LOAD CASE :     2", "the cyclic case"},
                  {{1, 3}, "LOAD CASE :     2", "LOAD CASE :     1", "the static case"},
                  {{1, 2}, "LOAD COMB. :     1", "LOAD COMB. :     1", "the combination"}};
    for (const Solve& s : solves) {
      SCOPED_TRACE(s.what);
      const SolveFiles alone = layeredrun(c, false, s.others);
      ASSERT_EQ(alone.status, 0) << alone.results;
      for (const auto& [text, in] : {std::pair{&SolveFiles::results, "results"},
                                     std::pair{&SolveFiles::compact, "compact"}}) {
        const std::vector<std::string> want = solvelines(alone.*text, s.infull);
        ASSERT_GT(want.size(), 20u) << in;
        EXPECT_EQ(difference(solvelines(full.*text, s.infull), want), "") << in << ", in order";
        EXPECT_EQ(difference(solvelines(reversed.*text, s.inreversed), want), "")
            << in << ", reversed";
      }
    }
  }
}
