#include "fresh_state.h"

#include "equilib/fvec.h"
#include "equilib/fvec2d.h"
#include "flexcap/slabrec.h"
#include "records/capenv.h"
#include "records/curves.h"
#include "records/dltab.h"
#include "records/envctl.h"
#include "records/files.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/mctab.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pntctl.h"
#include "records/proptab.h"
#include "records/pycurv.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "records/soil.h"
#include "textout/coltitle.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/mman.h>
#include <type_traits>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A record that is not a plain byte image (it owns memory) is renewed by
// assigning a default-constructed value, which is how it is defined.
template <auto& R> void renew() {
  using T = std::remove_reference_t<decltype(R)>;
  static_assert(std::is_default_constructible_v<T>);
  R = T{};
}

template <auto& R> RecordSlot slot(const char* name) {
  using T = std::remove_reference_t<decltype(R)>;
  if constexpr (std::is_trivially_copyable_v<T>)
    return {name, &R, sizeof R, nullptr};
  else
    return {name, &R, sizeof R, &renew<R>};
}

#define TARNO_RECORD(r) slot<r>(#r)

// The one list of the process-wide records. A record added to the engine
// without an entry here fails FreshState.EveryRecordOfTheEngineIsListed.
const std::vector<RecordSlot> RECORDS = {
    // records/
    TARNO_RECORD(TITLE), TARNO_RECORD(CONST), TARNO_RECORD(OPTIONS), TARNO_RECORD(PILECAP),
    TARNO_RECORD(ARRANGE), TARNO_RECORD(PILEPROP), TARNO_RECORD(XSECT), TARNO_RECORD(LAYERS),
    TARNO_RECORD(LOADCASE), TARNO_RECORD(LOADCOMB), TARNO_RECORD(DLSETS), TARNO_RECORD(PYREQ),
    TARNO_RECORD(PYUSER), TARNO_RECORD(LSGEN), TARNO_RECORD(TRGEN), TARNO_RECORD(LSUSER),
    TARNO_RECORD(TRUSER), TARNO_RECORD(MCUSER), TARNO_RECORD(MCSECT), TARNO_RECORD(RFLTAB),
    TARNO_RECORD(SMVDAT), TARNO_RECORD(CRVOPT), TARNO_RECORD(PILEDAT), TARNO_RECORD(RUNCTL),
    TARNO_RECORD(PYCURV), TARNO_RECORD(FNAMES), TARNO_RECORD(PROPTAB), TARNO_RECORD(PSECT),
    TARNO_RECORD(SOILLAY), TARNO_RECORD(SOILCRV), TARNO_RECORD(NODTAB), TARNO_RECORD(LSCURV),
    TARNO_RECORD(TRCURV), TARNO_RECORD(LSMOVE), TARNO_RECORD(MCTAB), TARNO_RECORD(PNTCTL),
    TARNO_RECORD(TGTDEF), TARNO_RECORD(DLTAB), TARNO_RECORD(SMVTAB), TARNO_RECORD(PYSTATE),
    TARNO_RECORD(PYWORDS), TARNO_RECORD(PHRES), TARNO_RECORD(APRES), TARNO_RECORD(EQSTIF),
    TARNO_RECORD(EQSTOR), TARNO_RECORD(CAPENV), TARNO_RECORD(ENVCTL), TARNO_RECORD(ASTATE),
    TARNO_RECORD(RUNTIM),
    // textout/
    TARNO_RECORD(UCAPS), TARNO_RECORD(COLTAB),
    // flexcap/
    TARNO_RECORD(SLABFILES), TARNO_RECORD(SLABCTL), TARNO_RECORD(SLABCASE), TARNO_RECORD(SLABWRK),
    TARNO_RECORD(SLABEL),
    // equilib/
    TARNO_RECORD(CAPEVAL), TARNO_RECORD(CAPEVAL2D)};

#undef TARNO_RECORD

// The initial image of a byte record: empty when it was all zero bytes (most
// records, and all the large ones), else a copy of its bytes.
std::vector<std::vector<unsigned char>> images;
bool kept = false;

bool all_zero(const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

// Zeroes n bytes at p. The whole pages of a large record are handed back to
// the system instead of written: a dropped page of a private mapping reads
// again as it was mapped, zero-filled (.bss) or the program file's initial
// bytes, which for an all-zero record are zeros too. So a reset costs only
// the pages that the test wrote, not the record's size (the result records
// alone hold 170 MB), and untouched pages stay out of memory.
void zero_bytes(void* p, std::size_t n) {
  static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto b = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t e = b + n;
  const std::uintptr_t pb = (b + page - 1) & ~(page - 1);
  const std::uintptr_t pe = e & ~(page - 1);
  if (pe >= pb + 16 * page && ::madvise(reinterpret_cast<void*>(pb), pe - pb, MADV_DONTNEED) == 0) {
    std::memset(p, 0, pb - b);
    std::memset(reinterpret_cast<void*>(pe), 0, e - pe);
    return;
  }
  std::memset(p, 0, n);
}

} // namespace

const std::vector<RecordSlot>& process_records() {
  return RECORDS;
}

void keep_initial_records() {
  if (kept) return;
  kept = true;
  images.resize(RECORDS.size());
  for (std::size_t i = 0; i < RECORDS.size(); ++i) {
    const RecordSlot& r = RECORDS[i];
    if (r.renew) continue;
    const auto* p = static_cast<const unsigned char*>(r.at);
    if (!all_zero(p, r.bytes)) images[i].assign(p, p + r.bytes);
  }
}

void restore_initial_records() {
  keep_initial_records();
  for (std::size_t i = 0; i < RECORDS.size(); ++i) {
    const RecordSlot& r = RECORDS[i];
    if (r.renew)
      r.renew();
    else if (images[i].empty())
      zero_bytes(r.at, r.bytes);
    else
      std::memcpy(r.at, images[i].data(), r.bytes);
  }
}

namespace {

void close_every_stream() {
  for (int lun = 0; lun < NLUN; ++lun)
    stream_close(lun);
}

} // namespace

void FreshStateListener::OnTestStart(const testing::TestInfo&) {
  close_every_stream();
  stream_start_run();
  restore_initial_records();
  home_ = fs::current_path().string();
  std::string tmpl = (fs::temp_directory_path() / "tarno_scratch_XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a scratch folder under " << fs::temp_directory_path();
    return;
  }
  scratch_ = tmpl;
  fs::current_path(scratch_);
}

void FreshStateListener::OnTestEnd(const testing::TestInfo&) {
  close_every_stream();
  std::error_code ec;
  fs::current_path(home_, ec);
  if (!scratch_.empty()) fs::remove_all(scratch_, ec);
  scratch_.clear();
}
