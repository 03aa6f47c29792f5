// Benchmark of the three-dimensional cap solver: square grid groups of 100
// to 2,500 piles in layered soil (soft clay over an elastic subgrade), one
// load case solved with 1, 2, 4, ... threads up to the processor count. For
// each run it reports the time of the case, the time of the parallel pile
// loops (TPAR) and of the result pass (TPRT), the cap iterations, the time
// of one FVEC and one STIFF call at the solved displacement, and the speedup
// over one thread.
//
// The 2-D mode runs the two-dimensional cap solver on the same pile counts,
// as rows of single piles at 3 ft spacing (every fourth row battered); in
// place of FVEC and STIFF it times one FVEC2D call at the solved
// displacement and the seven of one cap iteration (the base evaluation and
// the six of the finite-difference tangent).
//
// Usage: bench_capsol [largest pile count, default 2500] [2d]
// Runs in a fresh directory under /tmp; the engine's reports stay there.
#include "control/run.h"
#include "equilib/fvec.h"
#include "equilib/fvec2d.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"

#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The input data file of an n x n group at 3 ft spacing, 12 in solid piles
// 50 ft long, fixed heads, one load case requesting nthrd threads.
std::string groupfile(int n, int nthrd) {
  const int np = n * n;
  std::ostringstream s;
  s << "BENCHMARK GROUP OF " << np << " PILES\nSECOND TITLE\nCONTROL OPTIONS\n"
    << "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0\nPILE CAP\n0 0 0 0 0 0\n"
    << "LOAD CASES\n1 0 0 0 0\n"
    << "1 0 " << nthrd << " 1 0 100 100\n1e-5 1e-5 1.0 0.01\nVERTICAL AND LATERAL LOAD\n"
    << "1 0 0 0 0 0 0 0\n0 1 1.0 0 0 0 0 0 0\n0\n25*1\n1\n"
    << 30000.0 * np << " " << 1500.0 * np << " 0 " << 800.0 * np << " 0 0 0 0 0\n0\n0\n"
    << "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\n"
    << "ARRANGEMENT OF PILES\n"
    << np << "\n";
  const double c = 1.5 * (n - 1);
  for (int r = 0; r < n; ++r)
    for (int k = 0; k < n; ++k)
      s << "2 2 1 0 1 1 0 0 0 0\n0 0 1 1 1 1 1\n0 " << 3.0 * k - c << " " << 3.0 * r - c
        << " 0 90 0 0\n";
  s << "PILE PROPERTIES\n1\n1 1\n50 50 1\n0 50 1\n"
    << "CROSS SECTIONS\n1\n1 1 0 0\n'SOLID 12 IN'\n12 0 0 0 0 0 0 0\n"
    << "0 113 1018 1018 0 1e10 2e6 1e5 29e6 0 0\n0 0 0 0 0\nNONE\n"
    << "SOIL LAYERS\n2\n1 1\n0 15\n2 9\n62.4 1000 0 0 0 0.01 0.5 720 72000\n"
    << "62.4 1400 0 0 0 0.01 0.5 720 72000\n2 12\n15 100\n2 9\n"
    << "62.4 0 0 150 0 0 0 720 72000\n62.4 0 0 250 0 0 0 720 72000\n"
    << "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n0\n"
    << "PILE ROWS OF GENERATED TORQUE-ROTATION CURVES\n0\n"
    << "USER LOAD-SETTLEMENT CURVES\n1\n1 4\n-40000 -0.2\n0 0\n50000 0.1\n100000 0.5\n"
    << "USER TORQUE-ROTATION CURVES\n1\n1 3\n-8e6 -0.01\n0 0\n8e6 0.01\n"
    << "MOMENT-CURVATURE OF THE CROSS SECTIONS\n0\n";
  return s.str();
}

// The input data file of np pile rows of one pile each at 3 ft spacing
// (every fourth row battered 10 degrees), the piles and soil of groupfile,
// one load case requesting nthrd threads.
std::string rowfile(int np, int nthrd) {
  std::ostringstream s;
  s << "BENCHMARK ROWS OF " << np << " PILES\nSECOND TITLE\nCONTROL OPTIONS\n"
    << "1 2 0 0 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0\nPILE CAP\n0 0 0 0 0 0\n"
    << "LOAD CASES\n1 0 0 0 0\n"
    << "1 0 " << nthrd << " 1 0 100 100\n1e-5 1e-5 1.0 0.01\nVERTICAL AND LATERAL LOAD\n"
    << "1 0 0 0 0 0 0 0\n0 1 1.0 0 0 0 0 0 0\n0\n25*1\n1\n"
    << 30000.0 * np << " " << 1500.0 * np << " 0 0 0 0 0 0 0\n0\n0\n"
    << "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\n"
    << "ARRANGEMENT OF PILE GROUPS\n"
    << np << "\n";
  const double c = 1.5 * (np - 1);
  for (int k = 0; k < np; ++k)
    s << "2 1 1 0 1 0 0\n0 3 1 1 1\n0 " << 3.0 * k - c << " " << (k % 4 == 0 ? 10 : 0) << " 0\n";
  s << "PILE PROPERTIES\n1\n1 1\n50 50 1\n0 50 1\n"
    << "CROSS SECTIONS\n1\n1 1 0 0\n'SOLID 12 IN'\n12 0 0 0 0 0 0 0\n"
    << "0 113 1018 1018 0 1e10 2e6 1e5 29e6 0 0\n0 0 0 0 0\nNONE\n"
    << "SOIL LAYERS\n2\n1 1\n0 15\n2 9\n62.4 1000 0 0 0 0.01 0.5 720 72000\n"
    << "62.4 1400 0 0 0 0.01 0.5 720 72000\n2 12\n15 100\n2 9\n"
    << "62.4 0 0 150 0 0 0 720 72000\n62.4 0 0 250 0 0 0 720 72000\n"
    << "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n0\n"
    << "USER LOAD-SETTLEMENT CURVES\n1\n1 4\n-40000 -0.2\n0 0\n50000 0.1\n100000 0.5\n"
    << "MOMENT-CURVATURE OF THE CROSS SECTIONS\n0\n";
  return s.str();
}

std::string readfile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The seconds of a "label : value sec" line of the runtime file.
double seconds(const std::string& run, const std::string& label) {
  const size_t p = run.find(label);
  return p == std::string::npos ? -1.0 : std::atof(run.c_str() + p + label.size());
}

int countof(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++n;
  return n;
}

// The cap displacement of the case, from the compact results file (n
// values: 6, or 3 in two dimensions).
void capdisp(const std::string& cmp, double* U, int n) {
  const size_t p = cmp.find("* DISPLACEMENT OF PILE CAP AT ORIGIN *");
  std::istringstream s(p == std::string::npos ? "" : cmp.substr(p + 39));
  for (int k = 1; k <= n; ++k)
    s >> U[k];
}

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One call of FVEC and one of STIFF at the solved displacement, timed (the
// records of the run stay in place after it).
void timecalls(int nthrd, const double* U, double& tf, double& tk) {
  RUNCTL.NTHRD = nthrd;
  ASTATE.KFLAG = 0;
  ASTATE.IWARN = 0;
  double F[7], K[37], dU[7] = {0, 1e-4, 1e-4, 1e-4, 1e-6, 1e-6, 1e-6};
  int st = 0;
  double t0 = now();
  FVEC(F, U, st);
  tf = now() - t0;
  t0 = now();
  STIFF(K, U, dU, 3, 0, st);
  tk = now() - t0;
}

// Two dimensions: one FVEC2D call at the solved displacement (tf), and the
// seven calls of one cap iteration, U and six perturbed copies (tk).
void timecalls2d(int nthrd, const double* U, double& tf, double& tk) {
  RUNCTL.NTHRD = nthrd;
  ASTATE.KFLAG = 0;
  ASTATE.IWARN = 0;
  double F[4], V[4];
  int st = 0;
  double t0 = now();
  FVEC2D(F, st, U);
  tf = now() - t0;
  t0 = now();
  FVEC2D(F, st, U);
  for (int k = 1; k <= 6; ++k) {
    for (int j = 0; j <= 3; ++j)
      V[j] = U[j];
    V[(k - 1) % 3 + 1] += (k <= 3 ? -1 : 1) * (k % 3 == 0 ? 1e-8 : 1e-5);
    FVEC2D(F, st, V);
  }
  tk = now() - t0;
}

} // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::atoi(argv[1]) : 2500;
  const bool two = argc > 2 && std::string(argv[2]) == "2d";
  const int pmax = omp_get_max_threads();
  std::vector<int> counts;
  for (int t = 1; t < pmax; t *= 2)
    counts.push_back(t);
  counts.push_back(pmax);

  char tmpl[] = "/tmp/bench_capsol_XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  std::filesystem::current_path(dir);
  {
    std::ofstream names("Names.dat");
    names << "BENCH\n\n\n\nin.dat\n";
    for (int rec = 6; rec <= 27; ++rec)
      names << "f" << rec << ".txt\n";
  }
  std::printf("%s cap solver benchmark in %s, %d processors\n", two ? "2-D" : "3-D", dir.c_str(),
              pmax);
  std::printf("%6s %4s %10s %9s %9s %6s %11s %11s %8s\n", "piles", "thr", "case s", "TPAR s",
              "TPRT s", "iters", two ? "FVEC2D ms" : "FVEC ms", two ? "7xFVEC2D ms" : "STIFF ms",
              "speedup");
  for (int n = 10; n * n <= largest && n <= 50; n += 10) {
    double base = 0.0;
    for (int t : counts) {
      std::ofstream(dir + "/in.dat") << (two ? rowfile(n * n, t) : groupfile(n, t));
      const int status = ITARNO(12);
      const std::string run = readfile("f10.txt");
      if (status != 0) {
        std::printf("%6d %4d run status %d (see %s/f10.txt)\n", n * n, t, status, dir.c_str());
        return 1;
      }
      const double tpar = seconds(run, "Paral. processing :");
      const double tprt = seconds(run, "Print. processing :");
      const double tser = seconds(run, "Serial processing :");
      const double tcase = tpar + tprt + tser;
      const int iters = countof(run, "     ITERATION ");
      double U[7] = {};
      capdisp(readfile("f12.txt"), U, two ? 3 : 6);
      double tf = 0, tk = 0;
      if (two) {
        timecalls2d(t, U, tf, tk);
      } else {
        timecalls(t, U, tf, tk);
      }
      if (t == 1) base = tcase;
      std::printf("%6d %4d %10.3f %9.3f %9.3f %6d %11.3f %11.3f %8.2f\n", n * n, t, tcase, tpar,
                  tprt, iters, 1e3 * tf, 1e3 * tk, tcase > 0 ? base / tcase : 0.0);
      std::fflush(stdout);
    }
  }
  return 0;
}
