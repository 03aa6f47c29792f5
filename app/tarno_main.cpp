// tarno: runs one analysis of the engine.
//   tarno DIR                    run in DIR, which holds "Names.dat"
//   tarno FILE [--replace-names] write "Names.dat" beside the input data file
//                                FILE, naming the outputs after it, and run
// The exit status is the run status (0 when the analysis completed); 2 when
// the command line or "Names.dat" keeps the run from starting.
#include "host.h"

#include "control/itarno_api.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* USAGE =
    "usage: tarno DIR | tarno FILE [--replace-names] [--quiet]\n"
    "  DIR              run the analysis named by DIR/Names.dat, in DIR\n"
    "  FILE             write Names.dat beside the input data file FILE, naming\n"
    "                   every output after it, and run there\n"
    "  --replace-names  replace a Names.dat that tarno did not write for FILE\n"
    "  --quiet          show no progress messages and no run status\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

} // namespace

int main(int argc, char** argv) {
  // The OpenMP runtime reads its wait policy once, as the program starts.
  // Threads that wait at the end of a parallel region then sleep instead of
  // spinning: the serial work between the engine's regions keeps its
  // processor, and a busy machine loses no time to spinning threads. The
  // program sets the policy and starts again, unless the user has chosen one.
  if (std::getenv("OMP_WAIT_POLICY") == nullptr && ::setenv("OMP_WAIT_POLICY", "PASSIVE", 1) == 0)
    ::execv("/proc/self/exe", argv); // returns only when it fails: run as it is
  std::string target;
  bool replace = false;
  bool quiet = false;
  bool extra = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(USAGE, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("tarno %s\n", HOSTVERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--replace-names") == 0) {
      replace = true;
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else if (std::strncmp(argv[i], "--", 2) == 0) {
      std::fprintf(stderr, "tarno: unknown option %s\n", argv[i]);
      std::fputs(USAGE, stderr);
      return 2;
    } else if (target.empty()) {
      target = argv[i];
    } else {
      extra = true;
    }
  }
  if (target.empty() || extra) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) {
    std::fprintf(stderr, "tarno: %s: no such file or directory\n", target.c_str());
    return 2;
  }
  std::string dir = target;
  if (!S_ISDIR(st.st_mode)) {
    size_t slash = target.rfind('/');
    dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string why;
    if (!write_names_file(dir, file, replace, why)) {
      std::fprintf(stderr, "tarno: %s\n", why.c_str());
      return 2;
    }
  }
  if (::chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "tarno: cannot enter %s\n", dir.c_str());
    return 2;
  }
  // A file-size limit then makes a write fail, which the engine reports as
  // status 41, instead of ending the program with a signal.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string progress = names_file_record(13);
  std::string stop = names_file_record(18);
  if (!stop.empty()) clear_stop_request(stop);
  start_progress_monitor(progress, stop, !quiet);
  int status = ITARNO(12);
  stop_progress_monitor();
  if (!quiet) std::printf("tarno: run status %d\n", status);
  return status;
}
