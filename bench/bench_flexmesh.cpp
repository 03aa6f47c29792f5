// The flexible cap's largest mesh: the example flexcap3d (six piles under a
// 16 x 10 ft cap analysed as a slab, two load cases, two load steps each) run
// whole at growing meshes of SLBNX x SLBNY elements on one thread (both load
// cases ask for one; the slab analysis runs on the calling thread anyway).
// Each run is a child process of its own in a fresh folder under /tmp; per
// mesh the best of R runs: the wall time and the processor time of the run,
// its peak resident memory, the Newton iterations of the slab (one frontal
// solve each), the largest front of the frontal solver and the size of its
// scratch file fort2 (one solve's eliminated equations). The machine's load
// average is printed with every mesh, since other work on the machine
// stretches the wall times. Meshes are taken in the order given and the
// bench stops going up after the first whose best run passes the budget; the
// last line names the largest mesh within it. The echo refuses a mesh above
// the analysis limit with status 44, which ends the list (to measure beyond
// the limit, build the engine with a larger MXSLABNX).
//
// bench_flexmesh [MESH ...] [-r R] [-b SECONDS]; MESH is n (n x n) or NXxNY;
// default 10 20 30 40 50 56 58 59 (59 x 59 is above the analysis limit),
// R 3, budget 120 s.
#include "control/itarno_api.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path EXAMPLE = fs::path(TARNO_EXAMPLES) / "flexcap3d";

struct Mesh {
  int nx, ny;
};

struct Run {
  int status = -1;
  double wall = 0, cpu = 0;
  long rsskb = 0;
  int iters = 0;
  std::string front = "?";
  long long fort2 = 0;
};

std::string readfile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string loadavg() {
  std::istringstream in(readfile("/proc/loadavg"));
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

// Replaces the one occurrence of from in text; false when it is not there.
bool replace_once(std::string& text, const std::string& from, const std::string& to) {
  const size_t p = text.find(from);
  if (p == std::string::npos || text.find(from, p + 1) != std::string::npos) return false;
  text.replace(p, from.size(), to);
  return true;
}

// The example's input with the mesh m and one thread asked by both cases:
// the values that start the slab record and the cases' control records are
// replaced (the field names written after them stay).
bool input(const Mesh& m, std::string& text) {
  text = readfile(EXAMPLE / "flexcap3d.inp");
  return replace_once(text, "\n0 0 4 2 3.6e6 0.2 ",
                      "\n0 0 " + std::to_string(m.nx) + " " + std::to_string(m.ny) +
                          " 3.6e6 0.2 ") &&
         replace_once(text, "\n1 0 0 1 0 100 100 ", "\n1 0 1 1 0 100 100 ") &&
         replace_once(text, "\n2 0 0 1 0 100 100 ", "\n2 0 1 1 0 100 100 ");
}

// One whole run of the example at mesh m in a child process.
Run once(const Mesh& m) {
  Run r;
  std::string text;
  if (!input(m, text)) {
    std::fprintf(stderr, "the example flexcap3d is not the one this bench edits\n");
    return r;
  }
  char tmpl[] = "/tmp/bench_flexmesh_XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) return r;
  const fs::path dir = tmpl;
  fs::copy_file(EXAMPLE / "Names.dat", dir / "Names.dat");
  std::ofstream(dir / "flexcap3d.inp") << text;
  std::fflush(stdout);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(tmpl) != 0) ::_exit(99);
    ::_exit(ITARNO(12));
  }
  int ws = 0;
  struct rusage ru {};
  if (pid < 0 || ::wait4(pid, &ws, 0, &ru) != pid) return r;
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.cpu = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec +
          ru.ru_stime.tv_usec * 1e-6;
  r.rsskb = ru.ru_maxrss;
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
  std::istringstream sum(readfile(dir / "flexcap3d.sum"));
  for (std::string l; std::getline(sum, l);)
    if (l.rfind("ITER =", 0) == 0) ++r.iters;
  std::istringstream ech(readfile(dir / "flexcap3d.ech"));
  for (std::string l; std::getline(ech, l);)
    if (const size_t p = l.find("MAXIMUM FRONTWIDTH ENCOUNTERED ="); p != std::string::npos)
      r.front = l.substr(p + 32);
  std::error_code ec;
  r.fort2 = static_cast<long long>(fs::file_size(dir / "fort2", ec));
  fs::remove_all(dir, ec);
  return r;
}

bool parse(const char* arg, Mesh& m) {
  if (std::sscanf(arg, "%dx%d", &m.nx, &m.ny) == 2) return m.nx > 0 && m.ny > 0;
  if (std::sscanf(arg, "%d", &m.nx) == 1) {
    m.ny = m.nx;
    return m.nx > 0;
  }
  return false;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<Mesh> meshes;
  int repeats = 3;
  double budget = 120.0;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    Mesh m{};
    if (a == "-r" && k + 1 < argc) {
      repeats = std::atoi(argv[++k]);
    } else if (a == "-b" && k + 1 < argc) {
      budget = std::atof(argv[++k]);
    } else if (parse(argv[k], m)) {
      meshes.push_back(m);
    } else {
      std::fprintf(stderr, "usage: bench_flexmesh [MESH ...] [-r R] [-b SECONDS]\n");
      return 2;
    }
  }
  if (meshes.empty())
    for (int n : {10, 20, 30, 40, 50, 56, 58, 59})
      meshes.push_back({n, n});
  if (repeats < 1) repeats = 1;
  std::printf("flexcap3d, whole run on one thread, best of %d; budget %.0f s; %ld processors\n",
              repeats, budget, ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("   mesh    elements  iters  front  fort2 [MB]  wall [s]  cpu [s]  per iter [s]"
              "  rss [MB]  load average\n");
  Mesh largest{0, 0};
  for (const Mesh& m : meshes) {
    const std::string load = loadavg();
    Run best;
    bool refused = false;
    for (int r = 0; r < repeats && !refused; ++r) {
      const Run run = once(m);
      refused = run.status == 44;
      if (refused) break;
      if (run.status != 0) {
        std::printf("%4d x %-4d  the run ends with status %d\n", m.nx, m.ny, run.status);
        return 1;
      }
      if (r == 0 || run.wall < best.wall) best = run;
      // A run far past the budget is not repeated: it cannot come within it.
      if (run.wall > 1.5 * budget) break;
    }
    if (refused) {
      std::printf("%4d x %-4d  refused by the echo (status 44): above the analysis limit\n", m.nx,
                  m.ny);
      break;
    }
    std::printf("%4d x %-4d %8d %6d %6s %11.1f %9.2f %8.2f %13.3f %9.1f  %s\n", m.nx, m.ny,
                m.nx * m.ny, best.iters, best.front.c_str(), best.fort2 / 1048576.0, best.wall,
                best.cpu, best.iters > 0 ? best.wall / best.iters : 0.0, best.rsskb / 1024.0,
                load.c_str());
    if (best.wall > budget) break;
    largest = m;
  }
  std::printf("load average at the end: %s\n", loadavg().c_str());
  if (largest.nx > 0)
    std::printf("largest mesh within %.0f s: %d x %d (%d elements)\n", budget, largest.nx,
                largest.ny, largest.nx * largest.ny);
  else
    std::printf("no mesh within %.0f s\n", budget);
  return 0;
}
