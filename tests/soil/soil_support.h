// Test support for the soil profile: fills SOILLAY and SOILCRV directly
// (point by point, as the echo's build lays them out) and opens the report
// streams that the lookups, SIDETIP and the node generators write to.
#pragma once
#include "control/test_support.h"

#include <initializer_list>
#include <string>

// Clears SOILLAY and SOILCRV and sets the depth points: CRVX = CRVXW = x
// (points 1..n), NCRV = NCRVW = n, and the layers they imply (LTOP(L) =
// point 2L-1, LBOT(L) = point 2L, soil code 1).
void soilpoints(std::initializer_list<double> x);
// Stores v at points 1..n of a value curve.
void curve(double* y, std::initializer_list<double> v);

// A temporary directory with the output results file (LUNRES), the runtime
// file (LUNRUN) and the output echo file (LUNECH) open; the text of each is
// read after closing the streams.
class SoilFiles {
public:
  SoilFiles();
  ~SoilFiles();
  // Closes the three streams (once) and returns the text of one file.
  std::string results();
  std::string runtime();
  std::string echo();

private:
  void close();
  TempDir dir_;
  bool open_ = true;
};
