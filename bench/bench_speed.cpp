// The speed benchmark of the engine in one command (bench_speed [quick]
// [pile]; quick: fewer rounds, pile: the single pile only, engine: the
// engine's single-pile solve alone, for a profiler; bench_speed
// input NR NC NINC THREADS prints the input data file of a group, for a
// profiler):
//  1. one nonlinear soft-clay pile (12 in solid section, 50 ft, 100
//     increments, fixed head moved 0.5 in, closure 1e-5 in) solved by the
//     engine's laterally loaded pile and by the textbook yardstick of
//     fdpile.h: microseconds per solve and per pass, passes, their ratio,
//     and the largest difference of the deflections of both at a closure
//     of 1e-12;
//  2. square-ish groups of 100, 500 and 2,500 piles (soft clay over an
//     elastic subgrade, one load case) run whole on 1, 2, 4 and 8 threads,
//     each run in a child process of its own: the wall time of the run, its
//     parallel, serial and print times from the runtime file, the time of
//     one cap iteration (the force vector and the tangent at the solved
//     displacement), the speed-ups over one thread and the peak resident
//     memory of the run, and the processor time the run took on all its
//     threads (on a busy machine the wall time of several threads waits
//     for processors; this shows the work the run itself did); then the
//     2,500-pile group with 100 increments.
// The figures are the best of several rounds (the whole run of a group in
// as many child processes); the machine's load average is printed before
// and after, since other work disturbs the multi-thread figures most. Everything runs in fresh
// folders under /tmp.
#include "base/ptran.h"
#include "control/loadchk.h"
#include "control/run.h"
#include "control/unitconv.h"
#include "echo/echo.h"
#include "equilib/fvec.h"
#include "pile/llp.h"
#include "pile/node.h"
#include "records/envctl.h"
#include "records/optional.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include "fdpile.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string readfile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_names() {
  std::ofstream n("Names.dat");
  n << "BENCH\n\n\n\nin.dat\n";
  for (int r = 6; r <= 27; ++r)
    n << "f" << r << ".txt\n";
}

std::string fresh_dir(const char* stem) {
  std::string t = std::string("/tmp/") + stem + "_XXXXXX";
  std::vector<char> buf(t.begin(), t.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) return "";
  return buf.data();
}

std::string loadavg() {
  std::string s = readfile("/proc/loadavg");
  std::istringstream in(s);
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

// ---- 1. The single pile --------------------------------------------------

// The soil and pile of the single-pile comparison: soft clay (code 1) with
// an effective unit weight of 62.4 pcf, c = 1440 psf (10 psi), e50 = 0.01;
// a 12 in solid section, EI = 29e6 psi x 1018 in^4, 50 ft with 100
// increments; one static load case with closure 1e-5 in.
const char* SINGLE =
    "SINGLE PILE BENCHMARK\nSECOND TITLE\nCONTROL OPTIONS\n"
    "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0\nPILE CAP\n0 0 0 0 0 0\n"
    "LOAD CASES\n1 0 0 0 0\n1 0 1 1 0 100 100\n1e-5 1e-5 1.0 0.01\nCASE\n"
    "1 0 0 0 0 0 0 0\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n25*1\n0\n0\n0\n"
    "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\n"
    "ARRANGEMENT OF PILE GROUPS\n1\n2 2 1 0 1 1 0 0 0 0\n0 0 1 1 1 1 1\n0 0 0 0 90 0 0\n"
    "PILE PROPERTIES\n1\n1 1\n100 50 1\n0 50 1\n"
    "CROSS SECTIONS\n1\n1 1 0 0\n'SOLID 12 IN'\n12 0 0 0 0 0 0 0\n"
    "0 113 1018 1018 0 1e10 2e6 1e5 29e6 0 0\n0 0 0 0 0\nNONE\n"
    "SOIL LAYERS\n1\n1 1\n0 100\n2 9\n62.4 1440 0 0 0 0.01 0.5 720 72000\n"
    "62.4 1440 0 0 0 0.01 0.5 720 72000\n"
    "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n0\n"
    "PILE ROWS OF GENERATED TORQUE-ROTATION CURVES\n0\n"
    "USER LOAD-SETTLEMENT CURVES\n1\n1 4\n-40000 -0.2\n0 0\n50000 0.1\n100000 0.5\n"
    "USER TORQUE-ROTATION CURVES\n1\n1 3\n-80000 -0.01\n0 0\n80000 0.01\n"
    "MOMENT-CURVATURE OF THE CROSS SECTIONS\n0\n";

constexpr double HEAD = 0.5; // head deflection, in

bool prepare_single() {
  write_names();
  std::ofstream("in.dat") << SINGLE;
  int status = 0;
  RDNAMES(status);
  if (status == 0) RDINPUT(status);
  if (status == 0) UNITCONV();
  if (status == 0) check_load_input(status);
  if (status == 0) ECHOINP(status);
  copy_case_controls(1);
  ASTATE = AstateRec{};
  ENVCTL.NENV = 1;
  SMVDAT.SMVFAC = 1.0;
  if (status == 0) NODE(1, status);
  return status == 0;
}

void closeall() {
  for (int lun = 0; lun < NLUN; ++lun)
    stream_close(lun);
}

// One engine solve of the pile; false without closure.
bool engine_solve() {
  static double AXW[MXNODE + 1], AXQ[MXNODE + 1];
  double uP[7] = {0, 0, HEAD, 0, 0, 0, 0};
  MAT6 A, B, C, D;
  PTRAN(1, A, B, C, D);
  double Vy = 0, Vz = 0, My = 0, Mz = 0;
  int status = 0;
  ASTATE.IAERR = 0;
  LLP(1, HEAD, 0.0, 0.0, 0.0, 0.0, 0.0, Vy, Vz, My, Mz, status, uP, C, AXW, AXQ);
  return status == 0 && ASTATE.IAERR == 0;
}

// The passes of one engine solve: the smallest pass limit that closes.
int engine_passes() {
  const int keep = RUNCTL.MAXITP;
  int m = 2;
  for (; m <= keep; ++m) {
    RUNCTL.MAXITP = m;
    if (engine_solve()) break;
  }
  RUNCTL.MAXITP = keep;
  return m;
}

fdpile::Pile yard_pile(double tol) {
  fdpile::Pile p;
  p.n = 100;
  p.L = 600.0;
  p.b = 12.0;
  p.EI = 29e6 * 1018.0;
  p.gam = 62.4 / 1728.0;
  p.c = 1440.0 / 144.0;
  p.e50 = 0.01;
  p.J = 0.5;
  p.k = 500.0; // the default k of the engine for c between 6.94 and 13.9 psi
  p.yt = HEAD;
  p.St = 0.0;
  p.tol = tol;
  return p;
}

// The processor time of the calling thread: unlike the wall clock it does
// not count the time other programs hold the processor.
double cputime() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <class F> double best_us(F&& f, int calls, int rounds) {
  double best = 1e30;
  for (int r = 0; r < rounds; ++r) {
    const double t0 = cputime();
    for (int k = 0; k < calls; ++k)
      f();
    best = std::min(best, (cputime() - t0) / calls);
  }
  return 1e6 * best;
}

bool single_pile(bool quick, bool engineonly) {
  const std::string dir = fresh_dir("bench_speed_pile");
  if (dir.empty() || ::chdir(dir.c_str()) != 0) return false;
  if (!prepare_single()) {
    std::printf("single pile: the input stages failed (see %s)\n", dir.c_str());
    return false;
  }
  const int calls = quick ? 100 : 200, rounds = quick ? 5 : 40;
  RUNCTL.TOLPIL = 1e-5;
  if (!engine_solve()) {
    std::printf("single pile: the engine found no closure\n");
    return false;
  }
  const int epasses = engine_passes();
  const double eus = best_us(engine_solve, calls, rounds);
  if (engineonly) {
    std::printf("engine %.1f us per solve, %d passes\n", eus, epasses);
    closeall();
    return true;
  }

  fdpile::Pile p = yard_pile(1e-5);
  fdpile::Result r;
  fdpile::solve(p, r);
  const double yus = best_us([&] { fdpile::solve(p, r); }, calls, rounds);
  const int ypasses = r.passes;

  // Agreement at a tight closure: the engine's result pass stores the
  // deflections (column 2 along the pile).
  RUNCTL.TOLPIL = 1e-12;
  RUNCTL.MAXITP = 1000;
  ASTATE.KFLAG = 1;
  const bool closed = engine_solve();
  ASTATE.KFLAG = 0;
  fdpile::Pile pt = yard_pile(1e-12);
  pt.maxpass = 1000;
  fdpile::Result rt;
  fdpile::solve(pt, rt);
  double diff = 0.0;
  for (int m = 0; m <= 100; ++m)
    diff = std::max(diff, std::fabs(APRES.APCUR[1][m][2] - rt.y[m]));
  closeall();

  std::printf("Single pile: soft clay, 12 in solid, 50 ft, n = 100, fixed head at 0.5 in, "
              "closure 1e-5 in (processor time, best of %d rounds of %d solves)\n",
              rounds, calls);
  std::printf("  engine     %8.1f us per solve, %3d passes, %6.2f us per pass\n", eus, epasses,
              eus / epasses);
  std::printf("  yardstick  %8.1f us per solve, %3d passes, %6.2f us per pass\n", yus, ypasses,
              yus / ypasses);
  std::printf("  engine / yardstick: %.2f per solve, %.2f per pass\n", eus / yus,
              (eus / epasses) / (yus / ypasses));
  std::printf("  at closure 1e-12: largest deflection difference %.2e in (tip %.6e in)%s\n", diff,
              rt.y[100], closed && rt.closed ? "" : " NOT CLOSED");
  std::error_code ec;
  std::filesystem::current_path("/tmp", ec);
  std::filesystem::remove_all(dir, ec);
  return true;
}

// ---- 2. The groups -----------------------------------------------------

// The input data file of an nr x nc group at 3 ft spacing, 12 in solid
// piles 50 ft long with ninc increments, fixed heads, one load case
// requesting nthrd threads.
std::string groupfile(int nr, int nc, int ninc, int nthrd) {
  const int np = nr * nc;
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
  const double cr = 1.5 * (nr - 1), cc = 1.5 * (nc - 1);
  for (int r = 0; r < nr; ++r)
    for (int k = 0; k < nc; ++k)
      s << "2 2 1 0 1 1 0 0 0 0\n0 0 1 1 1 1 1\n0 " << 3.0 * k - cc << " " << 3.0 * r - cr
        << " 0 90 0 0\n";
  s << "PILE PROPERTIES\n1\n1 1\n"
    << ninc << " 50 1\n0 50 1\n"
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

// The cap displacement of the case, from the compact results file.
void capdisp(const std::string& cmp, double* U) {
  const size_t p = cmp.find("* DISPLACEMENT OF PILE CAP AT ORIGIN *");
  std::istringstream s(p == std::string::npos ? "" : cmp.substr(p + 39));
  for (int k = 1; k <= 6; ++k)
    s >> U[k];
}

double seconds_of(const timeval& t) {
  return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
}

// One cap iteration at the solved displacement: the force vector and the
// tangent in one parallel region, as the cap solver evaluates them;
// seconds, best of rounds.
double cap_iteration(int nthrd, const double* U, int rounds) {
  RUNCTL.NTHRD = nthrd;
  ASTATE.KFLAG = 0;
  ASTATE.IWARN = 0;
  double F[7], K[37], dU[7] = {0, 1e-4, 1e-4, 1e-4, 1e-6, 1e-6, 1e-6};
  double best = 1e30;
  for (int r = 0; r < rounds; ++r) {
    int st = 0;
    const double t0 = now();
    const int nth = pile_loop_threads();
#pragma omp parallel num_threads(nth)
    {
      force_piles(U);
#pragma omp single
      force_total(F, st);
      tangent_piles(U, dU, 3, 0);
    }
    tangent_total(K, st);
    best = std::min(best, now() - t0);
  }
  return best;
}

// The child: one whole run, then the cap iteration; one result line.
int child(int nr, int nc, int ninc, int nthrd, int rounds) {
  const std::string dir = fresh_dir("bench_speed_run");
  if (dir.empty() || ::chdir(dir.c_str()) != 0) return 1;
  write_names();
  std::ofstream("in.dat") << groupfile(nr, nc, ninc, nthrd);
  rusage r0{};
  ::getrusage(RUSAGE_SELF, &r0);
  const double t0 = now();
  const int status = ITARNO(12);
  const double wall = now() - t0;
  rusage ru{};
  ::getrusage(RUSAGE_SELF, &ru);
  const double cpu = seconds_of(ru.ru_utime) + seconds_of(ru.ru_stime) - seconds_of(r0.ru_utime) -
                     seconds_of(r0.ru_stime);
  const std::string run = readfile("f10.txt");
  double U[7] = {};
  capdisp(readfile("f12.txt"), U);
  const double cap = status == 0 ? cap_iteration(nthrd, U, rounds) : 0.0;
  std::printf("RESULT %d %.6f %.6f %.6f %.6f %.6f %d %.6f %ld\n", status, wall, cpu,
              seconds(run, "Paral. processing :"), seconds(run, "Serial processing :"),
              seconds(run, "Print. processing :"), countof(run, "     ITERATION "), cap,
              ru.ru_maxrss);
  closeall();
  std::error_code ec;
  std::filesystem::current_path("/tmp", ec);
  std::filesystem::remove_all(dir, ec);
  return status;
}

struct Run {
  int status = -1;
  double wall = 0, cpu = 0, tpar = 0, tser = 0, tprt = 0;
  int iters = 0;
  double cap = 0;
  long rsskb = 0;
};

Run spawn(const std::string& self, int nr, int nc, int ninc, int nthrd, int rounds) {
  Run r;
  // The wait policy the host program sets for the runs, unless the user
  // chose one.
  const char* policy = std::getenv("OMP_WAIT_POLICY");
  const std::string cmd = "OMP_WAIT_POLICY=" + std::string(policy ? policy : "PASSIVE") + " " +
                          self + " child " + std::to_string(nr) + " " + std::to_string(nc) + " " +
                          std::to_string(ninc) + " " + std::to_string(nthrd) + " " +
                          std::to_string(rounds);
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char line[512];
  while (std::fgets(line, sizeof line, p) != nullptr) {
    if (std::strncmp(line, "RESULT ", 7) != 0) continue;
    std::sscanf(line + 7, "%d %lf %lf %lf %lf %lf %d %lf %ld", &r.status, &r.wall, &r.cpu, &r.tpar,
                &r.tser, &r.tprt, &r.iters, &r.cap, &r.rsskb);
  }
  ::pclose(p);
  return r;
}

bool groups(const std::string& self, bool quick) {
  struct Shape {
    int nr, nc;
  };
  const std::vector<Shape> shapes = {{10, 10}, {20, 25}, {50, 50}};
  const int threads[] = {1, 2, 4, 8};
  const int rounds = quick ? 1 : 3;
  std::printf(
      "\nGroups: one load case, 50 increments per pile; run = the whole run (wall), "
      "par/ser/prt from its runtime file, the fastest of %d runs; cap it = one force vector "
      "and tangent at the solved displacement (best of %d)\n",
      rounds, rounds);
  std::printf("%6s %4s %9s %8s %8s %8s %8s %6s %10s %8s %8s %9s\n", "piles", "thr", "run s",
              "cpu s", "par s", "ser s", "prt s", "iters", "cap it ms", "run x", "cap x", "RSS MB");
  bool ok = true;
  for (const Shape& s : shapes) {
    Run base;
    for (int t : threads) {
      // The fastest of several runs: the others met more of the machine's
      // other work.
      Run r = spawn(self, s.nr, s.nc, 50, t, rounds);
      for (int k = 1; k < rounds && r.status == 0; ++k) {
        const Run again = spawn(self, s.nr, s.nc, 50, t, rounds);
        if (again.status != 0 || again.wall < r.wall) r = again;
      }
      if (r.status != 0) {
        std::printf("%6d %4d run status %d\n", s.nr * s.nc, t, r.status);
        ok = false;
        break;
      }
      if (t == 1) base = r;
      std::printf("%6d %4d %9.3f %8.3f %8.3f %8.3f %8.3f %6d %10.2f %8.2f %8.2f %9.1f\n",
                  s.nr * s.nc, t, r.wall, r.cpu, r.tpar, r.tser, r.tprt, r.iters, 1e3 * r.cap,
                  base.wall / r.wall, base.cap / r.cap, r.rsskb / 1024.0);
      std::fflush(stdout);
    }
  }
  const Run r = spawn(self, 50, 50, 100, 8, 1);
  if (r.status != 0) {
    std::printf("2500 piles, 100 increments: run status %d\n", r.status);
    return false;
  }
  std::printf("%6d %4d %9.3f %8.3f %8.3f %8.3f %8.3f %6d %10.2f %8s %8s %9.1f  (100 increments)\n",
              2500, 8, r.wall, r.cpu, r.tpar, r.tser, r.tprt, r.iters, 1e3 * r.cap, "", "",
              r.rsskb / 1024.0);
  return ok;
}

std::string self_path() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  buf[n] = '\0';
  return buf;
}

} // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && std::string(argv[1]) == "input") {
    std::fputs(
        groupfile(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]))
            .c_str(),
        stdout);
    return 0;
  }
  if (argc >= 7 && std::string(argv[1]) == "child")
    return child(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                 std::atoi(argv[6]));
  bool quick = false, pileonly = false, engineonly = false;
  for (int k = 1; k < argc; ++k) {
    quick = quick || std::string(argv[k]) == "quick";
    pileonly = pileonly || std::string(argv[k]) == "pile";
    engineonly = engineonly || std::string(argv[k]) == "engine";
  }
  const std::string self = self_path();
  std::printf("TARNO speed benchmark: %ld processors, load average %s\n",
              ::sysconf(_SC_NPROCESSORS_ONLN), loadavg().c_str());
  bool ok = single_pile(quick, engineonly);
  if (ok && !pileonly && !engineonly) ok = groups(self, quick);
  std::printf("\nload average at the end: %s\n", loadavg().c_str());
  return ok ? 0 : 1;
}
