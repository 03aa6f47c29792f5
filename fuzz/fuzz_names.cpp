// Fuzz target: "Names.dat". Each input of the fuzzer is the "Names.dat" of
// one whole run through ITARNO, in a fresh scratch folder that holds the
// example inputs and special files to name: a FIFO "pipe", a folder "sub",
// a link "zero" to /dev/zero, and the devices below. A crash, a sanitizer
// report or a run that does not end is a finding.
//
// So that no run writes outside the scratch folder, an input that names an
// absolute path other than those devices, or any path with "..", is not
// run. A name is taken as the engine takes it: the line's first 256
// characters, without its CR, up to a NUL, trailing blanks cut.
#include "control/itarno_api.h"
#include "scratch.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr const char* DEVICES[] = {"/dev/zero", "/dev/full", "/dev/null", "/dev/urandom"};

bool safe_name(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > 256) line = line.substr(0, 256);
  if (size_t nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
  while (!line.empty() && line.back() == ' ')
    line.remove_suffix(1);
  if (line.find("..") != std::string_view::npos) return false;
  if (line.empty() || line.front() != '/') return true;
  for (const char* d : DEVICES)
    if (line == d) return true;
  return false;
}

// Whether every name of records 5 to 27 stays inside the scratch folder.
bool safe_names(std::string_view text) {
  for (int rec = 1; rec <= 27 && !text.empty(); ++rec) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (rec >= 5 && !safe_name(line)) return false;
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!safe_names(text)) return -1; // not run, and kept out of the corpus
  scratch_begin();
  write_bytes("Names.dat", data, size);
  ITARNO(12);
  check_nonfinite(data, size);
  scratch_end();
  return 0;
}
