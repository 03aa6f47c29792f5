// Fuzz target: the input data file. Each input of the fuzzer is the input
// data file of one whole run through ITARNO, in a fresh scratch folder with
// a "Names.dat" that names the usual outputs. A crash, a sanitizer report
// or a run that does not end is a finding; every run must end with a status.
#include "control/itarno_api.h"
#include "scratch.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scratch_begin();
  write_bytes("in.dat", data, size);
  const std::string names = default_names("in.dat");
  write_bytes("Names.dat", names.data(), names.size());
  ITARNO(12);
  check_nonfinite(data, size);
  scratch_end();
  return 0;
}
