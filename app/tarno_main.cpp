// tarno: runs one analysis of the engine.
//   tarno DIR                    run in DIR, which holds "Names.dat"
//   tarno FILE [--replace-names] write "Names.dat" beside the input data file
//                                FILE, naming the outputs after it, and run
// The exit status is the run status (0 when the analysis completed).
#include "host.h"

#include "control/itarno_api.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  std::string target;
  bool replace = false;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--replace-names") == 0)
      replace = true;
    else if (std::strcmp(argv[i], "--quiet") == 0)
      quiet = true;
    else if (target.empty())
      target = argv[i];
    else
      target.clear(), i = argc;
  }
  if (target.empty()) {
    std::fputs("usage: tarno DIR | tarno FILE [--replace-names] [--quiet]\n", stderr);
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
    if (!WRITENAMES(dir, file, replace, why)) {
      std::fprintf(stderr, "tarno: %s\n", why.c_str());
      return 2;
    }
  }
  if (::chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "tarno: cannot enter %s\n", dir.c_str());
    return 2;
  }
  std::string progress = NAMESREC(13);
  std::string stop = NAMESREC(18);
  if (!stop.empty()) CLEARSTOP(stop);
  MONSTART(progress, stop, !quiet);
  int status = ITARNO(12);
  MONSTOP();
  if (!quiet) std::printf("tarno: run status %d\n", status);
  return status;
}
