// tarno: runs one analysis of the engine.
//   tarno DIR                    run in DIR, which holds "Names.dat"
//   tarno FILE [--replace-names] write "Names.dat" beside the input data file
//                                FILE, naming the outputs after it, and run
// The exit status is the run status (0 when the analysis completed); 2 when
// the command line is wrong, the folder cannot be locked or "Names.dat"
// cannot be written for FILE, so that the engine does not run.
#include "host.h"

#include "control/endrun_messages.h"
#include "control/itarno_api.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* USAGE = "usage: tarno FILE [--replace-names] [--quiet]\n"
                              "       tarno DIR [--quiet]\n"
                              "       tarno -h | --help | -V | --version\n";

constexpr const char* ABOUT =
    "\n"
    "Runs one analysis of a pile group with the TARNO engine.\n"
    "  FILE  an input data file: tarno writes Names.dat beside it, naming every\n"
    "        file of the run after FILE's stem (its name without the extension),\n"
    "        and runs the analysis in FILE's folder; a Names.dat that tarno did\n"
    "        not write is kept unless --replace-names is given\n"
    "  DIR   a folder that holds Names.dat: runs the analysis it names, in DIR\n"
    "\n"
    "Options:\n"
    "  --replace-names  replace a Names.dat that tarno did not write\n"
    "  --quiet          show no progress messages, no run status and no warnings;\n"
    "                   a run that fails is still shown\n"
    "  -h, --help       show this help and exit\n"
    "  -V, --version    show the version and exit\n"
    "\n"
    "Files (for FILE case1.inp, all beside it):\n"
    "  Names.dat  the names of the 27 files of the run, one per line\n"
    "  case1.out  results: TABLE L, the loads and displacements of the pile cap,\n"
    "             and the tables of the piles, for every load case and combination\n"
    "  case1.sum  summary of every load case and combination\n"
    "  case1.ech  echo of the input (TABLE B to TABLE K)\n"
    "  case1.run  runtime log: iterations, warnings, fatal errors, closing status\n"
    "  case1.sta  case status file: how each solve of each case ended\n"
    "  case1.prg  progress file: the latest progress message\n"
    "  case1.stp  stop file: Ctrl-C writes 1 into it, and the run stops at its\n"
    "             next check\n"
    "  tarno.lock locked while a run goes on in the folder: a second tarno\n"
    "             started there waits for it (one run at a time per folder);\n"
    "             where tarno cannot make or lock it, the run does not start\n"
    "  The other files hold the compact results, curves, plots, stiffnesses and\n"
    "  working data; case1.mcr is read, not written: a moment-curvature report\n"
    "  made elsewhere, copied into the echo when the input asks for it.\n";

constexpr const char* EXAMPLE = "\n"
                                "Example:\n"
                                "  cp -r examples/group3x3 /tmp/g3\n"
                                "  tarno /tmp/g3/group3x3.inp\n"
                                "  less /tmp/g3/group3x3.out\n";

void statusrow(std::string& text, int code, const std::string& meaning) {
  char num[16];
  std::snprintf(num, sizeof num, "  %-4d", code);
  text += num + meaning + "\n";
}

// The exit statuses: 2 for the command line, and every run status with the
// message that closes the runtime file.
std::string exit_statuses() {
  std::string text = "\nExit status:\n";
  statusrow(text, 0, status_meaning(0));
  statusrow(text, 2,
            "the command line is wrong, FILE or DIR does not exist, or tarno\n"
            "      cannot lock the folder (tarno.lock) or cannot write Names.dat\n"
            "      for FILE: the analysis did not start");
  bool stop = false;
  for (const ClosingMessage& c : CLOSING_MESSAGES) {
    if (!stop && c.code > IRS_STOP) {
      statusrow(text, IRS_STOP, status_meaning(IRS_STOP));
      stop = true;
    }
    statusrow(text, c.code, status_meaning(c.code));
  }
  text += "  Every status but 0 and 2 is the run status of the engine: the runtime\n"
          "  file closes with its message, after \"* ERROR IN ANALYSIS *\" for an\n"
          "  error, followed by the execution time and the number of processors,\n"
          "  and tarno shows it on standard error with the lines the runtime file\n"
          "  holds just before it, which say why the run ended (a fatal error block\n"
          "  that names the file, line and field, or the warning or message of what\n"
          "  stopped it). A run that ends with 0 but whose piles or cap gave\n"
          "  warnings shows one line per kind of warning there, with the\n"
          "  load cases and combinations it concerns and the file to read.\n";
  return text;
}

void help() {
  std::string text = USAGE;
  text += ABOUT;
  text += exit_statuses();
  text += EXAMPLE;
  std::fputs(text.c_str(), stdout);
}

void usage_error() {
  std::fputs(USAGE, stderr);
  std::fputs("Try 'tarno --help' for more.\n", stderr);
}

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
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      help();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-V") == 0) {
      std::printf("tarno %s\n", HOSTVERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--replace-names") == 0) {
      replace = true;
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      // A file whose name starts with '-' is given as ./-name.
      std::fprintf(stderr, "tarno: unknown option %s\n", argv[i]);
      usage_error();
      return 2;
    } else if (target.empty()) {
      target = argv[i];
    } else {
      extra = true;
    }
  }
  if (target.empty() || extra) {
    usage_error();
    return 2;
  }
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) {
    std::fprintf(stderr, "tarno: %s: no such file or directory\n", target.c_str());
    return 2;
  }
  std::string dir = target;
  if (S_ISDIR(st.st_mode) && replace) {
    // DIR runs the Names.dat it holds: tarno writes none there.
    std::fprintf(stderr, "tarno: --replace-names goes with an input data file, not a folder\n");
    usage_error();
    return 2;
  }
  std::string file;
  if (!S_ISDIR(st.st_mode)) {
    size_t slash = target.rfind('/');
    dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    file = slash == std::string::npos ? target : target.substr(slash + 1);
  }
  // One run at a time in a folder: "Names.dat" and the flexible cap's
  // scratch files have fixed names there. The folder is held from before
  // "Names.dat" is written until the reports are read, when the program
  // ends.
  // A folder that cannot be held is refused before anything is written.
  std::string why;
  const int folder = hold_folder(dir, why);
  if (folder < 0) {
    std::fprintf(stderr, "tarno: %s\n", why.c_str());
    return 2;
  }
  if (!file.empty() && !write_names_file(dir, file, replace, why)) {
    std::fprintf(stderr, "tarno: %s\n", why.c_str());
    return 2;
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
  const std::string runtime = names_file_record(10);
  const FileStamp before = file_stamp(runtime);
  if (!stop.empty()) clear_stop_request(stop);
  start_progress_monitor(progress, stop, !quiet);
  hand_run_to_engine(folder);
  int status = ITARNO(12);
  stop_progress_monitor();
  std::fflush(stdout);
  if (status != 0) {
    // A failure is shown whatever --quiet says, since the exit status alone
    // does not say where to look.
    const bool written = !runtime.empty() && !same_stamp(file_stamp(runtime), before);
    const std::string shown = runtime.empty() ? "" : shown_path(dir, runtime);
    std::fputs(failure_report(status, runtime, written, shown).c_str(), stderr);
    return status;
  }
  if (!quiet) {
    std::printf("tarno: run status 0\n");
    std::fflush(stdout);
    std::fputs(warnings_report(names_file_record(11), runtime, dir).c_str(), stderr);
  }
  return status;
}
