// Fuzz target: the input data file, read and echoed only. Each input of the
// fuzzer is the input data file of a run that stops after the echo: the
// names, the reader, the unit conversion, the load check and the echo with
// the model it derives, then the end-of-run report, as the run driver does
// them, with no load case solved. Far faster than a whole analysis, so the
// reader and the echo, where most bad input lands, get many more inputs. A
// crash, a sanitizer report or a run that does not end is a finding.
#include "base/platform.h"
#include "control/run.h"
#include "records/runstate.h"
#include "scratch.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scratch_begin();
  write_bytes("in.dat", data, size);
  const std::string names = default_names("in.dat");
  write_bytes("Names.dat", names.data(), names.size());
  int status = 0;
  run_input_stages(status);
  RUNTIM.TRUN = wall_time() - RUNTIM.TRUN;
  ENDRUN(status);
  check_nonfinite(data, size);
  scratch_end();
  return 0;
}
