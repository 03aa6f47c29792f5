// Test support for the laterally loaded pile, the pile-head forces and the
// result storage: a run of the input stages (names, reader, unit conversion,
// load check, echo) on a fixture of tests/pile/data in a fresh directory,
// with the analysis state of a result-free iteration pass, and the text of
// the files the analysis writes.
#pragma once
#include "control/test_support.h"

#include <string>

// Fixture path in tests/pile/data.
std::string llpfixture(const std::string& name);

class LlpRun {
public:
  // Reads the fixture through the input stages; status() holds the result.
  // Then: RUNCTL from load case 1, KFLAG 0, IAERR 0, NENV 1, SMVFAC 1,
  // ICB 0, BRF = SRF = 1, no distributed load.
  explicit LlpRun(const std::string& fixture);
  ~LlpRun();
  int status() const { return status_; }
  // Closes every stream (once) and returns the text of the file of a
  // "Names.dat" record (7 output results, 10 runtime, 6 output echo).
  std::string text(int record);

private:
  void close();
  TempDir dir_;
  int status_ = 0;
  bool open_ = true;
};

// The axial and torsional response, the nodes and LLP of one pile for a
// head displacement u in pile axes, as TOPFVEC runs them (P with AXFAC, T
// zero for a pinned head); Vy..Mz hold their entry values unless the pile
// closes. C is the pile's rotation into global axes.
struct LlpCall {
  double P = 0, T = 0, Vy = 0, Vz = 0, My = 0, Mz = 0;
  double C[37] = {};
};
LlpCall llpcall(int pile, const double* uP, int& status, double fill = 0.0);

// A free-field soil movement (sy, sz) in the pile's axes, the same at every
// depth (two table points at X = -100 and 5000, SMVFAC 1).
void uniform_soil_movement(double sy, double sz);
// User p-y curve set 1, attached to the pile (IPYUSR 1): two equal curves,
// at X = 0 and X = bottom, straight p = k y up to 1 in, flat at k beyond.
// The test empties PYCURV when it is done.
void straight_then_flat_curves(int pile, double bottom, double k);
