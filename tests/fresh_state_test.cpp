// The fresh state of every test (fresh_state.h): the list of records is
// complete, a reset gives every record back its initial image, and a test
// that leaves records, streams and files behind does not reach the next one.
#include "fresh_state.h"

#include "equilib/fvec.h"
#include "flexcap/slabrec.h"
#include "pile/topforce.h"
#include "records/envctl.h"
#include "records/optional.h"
#include "records/results.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The names of the process-wide records that the engine's sources declare:
// every `extern` object of src/ that is not constant, with an upper-case name.
std::set<std::string> declared_records() {
  const std::regex decl(
      R"(^\s*extern\s+(?!const\b)(?!"C")[A-Za-z_][\w:<>]*\s+([A-Z][A-Z0-9_]*)\s*(\[|;))");
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(TARNO_TEST_DATA) / ".." / "src")) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, decl)) names.insert(m[1]);
  }
  return names;
}

TEST(FreshState, EveryRecordOfTheEngineIsListed) {
  std::set<std::string> listed;
  for (const RecordSlot& r : process_records())
    EXPECT_TRUE(listed.insert(r.name).second) << r.name << " is listed twice";
  const std::set<std::string> declared = declared_records();
  // The scan must see the records (a wrong source path would find none).
  EXPECT_GT(declared.size(), 50u);
  for (const std::string& name : declared)
    EXPECT_TRUE(listed.count(name))
        << name << " is a process-wide record of src/ missing from the list in fresh_state.cpp";
  for (const std::string& name : listed)
    EXPECT_TRUE(declared.count(name)) << name << " is listed but src/ declares no such record";
}

// Every byte record: its first byte, a byte in its middle and its last byte
// changed, then a reset; each byte holds its initial value again. The middle
// of a large record lies on a page that the reset hands back to the system.
TEST(FreshState, ResetGivesEveryRecordItsInitialBytes) {
  for (const RecordSlot& r : process_records()) {
    if (r.renew) continue;
    auto* p = static_cast<unsigned char*>(r.at);
    const std::size_t at[3] = {0, r.bytes / 2, r.bytes - 1};
    unsigned char was[3];
    for (int k = 0; k < 3; ++k) {
      was[k] = p[at[k]];
      p[at[k]] = static_cast<unsigned char>(~was[k]);
    }
    restore_initial_records();
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(p[at[k]], was[k]) << r.name << " byte " << at[k];
  }
}

// Records whose initial state is not all zero bytes, or that own memory.
TEST(FreshState, ResetKeepsNonZeroInitialValuesAndReleasesWorkArrays) {
  CAPEVAL.HEADF = nullptr;
  SLABFILES.MODEL = 99;
  SLABWRK.XYNOD.assign(1000, 1.0);
  restore_initial_records();
  EXPECT_EQ(CAPEVAL.HEADF, &TOPFVEC);
  EXPECT_EQ(CAPEVAL.HEADK, &TOPSTIFF);
  EXPECT_EQ(SLABFILES.MODEL, LUNSLM);
  EXPECT_EQ(SLABFILES.TRACE, LUNSLT);
  EXPECT_TRUE(SLABWRK.XYNOD.empty());
  EXPECT_EQ(SLABWRK.XYNOD.capacity(), 0u);
}

// Checks that the test starts clean, then leaves records, a stream and a file
// behind. Two tests do it, so whichever runs second (in any order, and on
// every repeat) shows that the first one's leavings did not reach it.
void start_clean_then_leave_a_mess() {
  EXPECT_TRUE(fs::is_empty(fs::current_path())) << fs::current_path();
  for (int lun = 0; lun < NLUN; ++lun)
    EXPECT_FALSE(stream_is_open(lun)) << "stream " << lun;
  EXPECT_EQ(stream_failed_write(), 0);
  EXPECT_EQ(ENVCTL.envelopes_off, 0);
  EXPECT_EQ(RFLTAB.NRFSET, 0);
  EXPECT_EQ(APRES.APMAX[MXPSLT][NAPENT - 1][NCOLS], 0.0);

  ENVCTL.envelopes_off = 1;
  RFLTAB.NRFSET = 3;
  APRES.APMAX[MXPSLT][NAPENT - 1][NCOLS] = -999.0;
  std::ofstream("left_behind.txt") << "x\n";
  ASSERT_EQ(stream_open(LUNRUN, "left_open.txt", STR_TEXT), 0);
  stream_write(LUNRUN, "an open line");
}

TEST(FreshState, TestLeavingAMessFirst) {
  start_clean_then_leave_a_mess();
}

TEST(FreshState, TestLeavingAMessSecond) {
  start_clean_then_leave_a_mess();
}

} // namespace
