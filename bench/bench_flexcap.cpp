// Cost of the flexible-cap analysis: wall-clock seconds of one load step
// (two Newton iterations, so two element passes and two frontal solves, then
// the step's reports) on square meshes of 8-node elements, 10 x 10, 20 x 20
// and 40 x 40 by default, a clamped slab under a uniform load. The analysis
// runs on the calling thread. Run by hand from any directory (it works in a
// fresh temporary one): bench_flexcap [n ...] [-r repeats].
#include "flexcap/slaban.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A clamped n x n slab of 8-node elements, 10 x 10 m, t = 0.8 m,
// E = 3e7 kN/m2, nu = 0.2, 50 kN/m2 on every element; one step.
std::string model(int n) {
  const double a = 10.0;
  const int w = 2 * n + 1; // lattice points per row
  auto lattice = [&](int i, int j) { return i % 2 == 1 && j % 2 == 1; };
  std::vector<int> num(static_cast<size_t>(w * w), 0);
  int npoin = 0;
  std::ostringstream nodes, fix;
  int nfix = 0;
  for (int j = 0; j < w; ++j)
    for (int i = 0; i < w; ++i) {
      if (lattice(i, j)) continue;
      num[static_cast<size_t>(j * w + i)] = ++npoin;
      nodes << npoin << " " << npoin << " " << a * i / (w - 1) << " " << a * j / (w - 1) << "\n";
      const bool edge = i == 0 || j == 0 || i == w - 1 || j == w - 1;
      fix << npoin << (edge ? " 1 1 1 1 1 1" : " 1 1 0 0 0 1") << " 0 0 0 0 0 0\n";
      ++nfix;
    }
  auto at = [&](int i, int j) { return num[static_cast<size_t>(j * w + i)]; };
  std::ostringstream out;
  out << "BENCHMARK SLAB\n"
      << npoin << " " << n * n << " 1 8 2 " << nfix << " 0 0 " << n * n
      << " 0 0 0 0 0 0 0\n1.0 0.0 1.0 0.01 10 1e-4\n";
  for (int ey = 0; ey < n; ++ey)
    for (int ex = 0; ex < n; ++ex) {
      const int i = 2 * ex, j = 2 * ey, e = ey * n + ex + 1;
      out << e << " " << e << " 1 " << at(i, j) << " " << at(i + 2, j) << " " << at(i + 2, j + 2)
          << " " << at(i, j + 2) << " " << at(i + 1, j) << " " << at(i + 2, j + 1) << " "
          << at(i + 1, j + 2) << " " << at(i, j + 1) << "\n";
    }
  out << nodes.str() << fix.str() << "1 3e7 0.2 0.8\n";
  for (int k = 1; k <= n * n; ++k)
    out << k << " 0 0 50 0 0 0\n";
  return out.str();
}

// The largest front of the run, from the cap listing file.
std::string front() {
  std::ifstream in("list.txt");
  std::string l;
  while (std::getline(in, l))
    if (l.find("MAXIMUM FRONTWIDTH") != std::string::npos) return l.substr(l.find('=') + 1);
  return "?";
}

} // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  int repeats = 3;
  for (int k = 1; k < argc; ++k) {
    if (std::string(argv[k]) == "-r" && k + 1 < argc)
      repeats = std::atoi(argv[++k]);
    else
      sizes.push_back(std::atoi(argv[k]));
  }
  if (sizes.empty()) sizes = {10, 20, 40};
  char tmpl[] = "/tmp/bench_flexcap_XXXXXX";
  if (::mkdtemp(tmpl) == nullptr || ::chdir(tmpl) != 0) return 1;
  std::ofstream("gslab.dat") << "plot.txt\nmodel.dat\nlist.txt\nstep.txt\nlog.txt\n";
  std::printf("mesh      nodes  equations  front  best [s]  mean [s]\n");
  for (int n : sizes) {
    std::ofstream("model.dat") << model(n);
    double best = 1e30, sum = 0.0;
    for (int r = 0; r < repeats; ++r) {
      int status = 0;
      const auto t0 = std::chrono::steady_clock::now();
      SLABAN(status);
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (status != 0) {
        std::printf("%d x %d: status %d\n", n, n, status);
        return 1;
      }
      best = s < best ? s : best;
      sum += s;
    }
    const int npoin = (2 * n + 1) * (n + 1) + n * (n + 1);
    std::printf("%2d x %-2d %8d %10d %6s %9.3f %9.3f\n", n, n, npoin, 6 * npoin, front().c_str(),
                best, sum / repeats);
  }
  std::string cmd = std::string("rm -rf ") + tmpl;
  return std::system(cmd.c_str()) == 0 ? 0 : 1;
}
