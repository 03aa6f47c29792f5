// The scratch directory of the fuzz targets (see scratch.h).
#include "scratch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Stays empty until mkdtemp has succeeded; scratch_setup takes a non-empty path to mean that its
// work is done.
fs::path base;  // the fuzzing folder
fs::path start; // where the fuzzer was started
struct Example {
  const char* name;
  std::string text;
};
// The texts are read once and kept in memory, so a run that overwrites its copies does not change
// what the next run gets.
Example examples[] = {{"group2d.inp", {}}, {"group3d.inp", {}}, {"group3x3.inp", {}}};

std::string readall(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

} // namespace

void scratch_setup() {
  if (!base.empty()) return;
  start = fs::current_path();
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp replaces the six X in place, so it needs this writable buffer, which afterwards holds
  // the real folder name.
  std::string tmpl =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tarno-fuzz-XXXXXX";
  if (::mkdtemp(tmpl.data()) == nullptr) {
    std::perror("tarno fuzz: mkdtemp");
    std::abort();
  }
  base = tmpl;
  for (Example& e : examples) {
    // The stem is also the folder name: group2d.inp is read from group2d/group2d.inp under
    // TARNO_EXAMPLES.
    std::string stem = fs::path(e.name).stem().string();
    e.text = readall(fs::path(TARNO_EXAMPLES) / stem / e.name);
    // readall gives empty text for a file it cannot open, so a missing and an empty example both
    // end here.
    if (e.text.empty()) {
      std::fprintf(stderr, "tarno fuzz: cannot read the example %s\n", e.name);
      std::abort();
    }
  }
  // The folder goes with the fuzzer.
  std::atexit([] {
    std::error_code ec;
    fs::current_path(start, ec);
    fs::remove_all(base, ec);
  });
}

void scratch_begin() {
  scratch_setup();
  const fs::path run = base / "run";
  std::error_code ec;
  // Steps out of the run folder before deleting it, since the last run may have ended inside it.
  fs::current_path(base, ec);
  fs::remove_all(run, ec);
  fs::create_directory(run);
  fs::current_path(run);
  for (const Example& e : examples)
    write_bytes(e.name, e.text.data(), e.text.size());
  ::mkfifo("pipe", 0644);
  fs::create_directory("sub");
  fs::create_symlink("/dev/zero", "zero", ec);
}

void scratch_end() {
  std::error_code ec;
  fs::current_path(start, ec);
}

namespace {

// Whether a word (a run of letters) is one that a number written from a
// value that is not finite gives: NaN, Inf, Infinity in any case.
bool nonfinite_word(std::string_view w) {
  std::string low(w);
  for (char& c : low)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return low == "nan" || low == "inf" || low == "infinity";
}

// The offset of the first such word in text, or npos.
size_t first_nonfinite(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    // Takes the whole run of letters, so "info" does not match, while "-inf" and "1nan2" do.
    while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j])))
      ++j;
    if (nonfinite_word(text.substr(i, j - i))) return i;
    i = j;
  }
  return std::string_view::npos;
}

} // namespace

void check_nonfinite(const void* input, std::size_t size) {
  static const bool on = [] {
    const char* v = std::getenv("TARNO_FUZZ_NONFINITE");
    return v != nullptr && std::string_view(v) == "1";
  }();
  if (!on) return;
  // One such word anywhere in the input turns the check off for the whole run.
  if (first_nonfinite(std::string_view(static_cast<const char*>(input), size)) !=
      std::string_view::npos)
    return;
  for (const auto& e : fs::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    // The type test follows links, so "zero" is skipped as a device; reading it would never end,
    // and reading "pipe" would block.
    if (!e.is_regular_file() || name == "Names.dat" || name == "in.dat") continue;
    if (e.path().extension() == ".inp") continue;
    const std::string text = readall(e.path());
    const size_t at = first_nonfinite(text);
    if (at == std::string::npos) continue;
    const size_t line =
        static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) +
        1;
    const size_t nl = text.rfind('\n', at);
    const size_t from = nl == std::string::npos ? 0 : nl + 1;
    std::fprintf(stderr, "tarno fuzz: %s line %zu prints a value that is not finite:\n%s\n",
                 name.c_str(), line, text.substr(from, text.find('\n', at) - from).c_str());
    std::abort();
  }
}

void write_bytes(const std::string& path, const void* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  // An empty input still leaves an empty file, and data is not touched.
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

std::string default_names(const std::string& input) {
  // The title and three blank lines are records 1 to 4, so input lands in record 5 and the loop
  // fills 6 to 27.
  std::string s = "FUZZ\n\n\n\n" + input + "\n";
  for (int rec = 6; rec <= 27; ++rec)
    s += "f" + std::to_string(rec) + ".txt\n";
  return s;
}
