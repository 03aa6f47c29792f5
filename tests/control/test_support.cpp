/*
 * Gives the control tests a disposable working directory and helpers for the text files a run
 * reads and writes there. TempDir changes the working directory of the whole process, so relative
 * names passed to writenames, writetext and readtext resolve inside it while it lives. Readers
 * return whole files as strings, which lines and line_numbers then split for comparison.
 */
#include "test_support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TempDir::TempDir() {
  char tmpl[] = "/tmp/tarno_test_XXXXXX";
  dir_ = ::mkdtemp(tmpl);
  // Saved before entering the new directory, since the destructor has to return there.
  old_ = fs::current_path();
  fs::current_path(dir_);
}

TempDir::~TempDir() {
  fs::current_path(old_);
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::vector<std::string> defaultnames(const std::string& input) {
  std::vector<std::string> r = {"TEST 1.0", "", "", "", input};
  // Record rec sits at index rec - 1, so five leading records and these 22 make 27.
  for (int rec = 6; rec <= 27; ++rec)
    r.push_back("f" + std::to_string(rec) + ".txt");
  return r;
}

void writenames(const std::vector<std::string>& records) {
  std::ofstream out("Names.dat", std::ios::trunc);
  for (const auto& r : records)
    out << r << "\n";
}

std::string readtext(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writetext(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool exists(const std::string& path) {
  return fs::exists(path);
}

std::string example_file(const std::string& name, const std::string& file) {
  return readtext(std::string(TARNO_EXAMPLES) + "/" + name + "/" + file);
}

std::string withline(const std::string& text, int n, const std::string& repl) {
  size_t b = 0;
  for (int k = 1; k < n; ++k)
    b = text.find('\n', b) + 1;
  const size_t e = text.find('\n', b);
  return text.substr(0, b) + repl + text.substr(e);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  // A last line without a newline still counts, while a final newline adds no empty line.
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::vector<double> line_numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  double x;
  while (in >> x)
    v.push_back(x);
  return v;
}

std::string num(double x) {
  std::ostringstream s;
  s.precision(17);
  s << x;
  return s.str();
}

std::string minimalinput() {
  return readtext(std::string(TARNO_TEST_DATA) + "/control/data/minimal.inp");
}

int runshell(const std::string& cmd, int seconds) {
  const std::string limit = std::to_string(seconds);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::execlp("timeout", "timeout", "-s", "KILL", limit.c_str(), "/bin/sh", "-c", cmd.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int rc = 0;
  // A signal can interrupt the wait, which is then repeated; other errors give -1.
  while (::waitpid(pid, &rc, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFSIGNALED(rc)) return 128 + WTERMSIG(rc);
  return WEXITSTATUS(rc);
}

bool masked_report_line(const std::string& line) {
  static const std::regex volatile_line(
      "^ *(Date: .*Time: |Execution Time *:|Number Processors *:|Serial processing *:|"
      "Paral\\. processing *:|Print\\. processing *:)");
  return std::regex_search(line, volatile_line);
}
