// Test support for the axial and torsional pile analyses: one pile of one
// property with one section in one uniform soil layer, set straight into
// the records (PILEDAT, PROPTAB, PSECT, SOILLAY, SOILCRV, OPTIONS, UCAPS),
// and the files of the streams these analyses write.
#pragma once
#include "control/test_support.h"

#include <string>

struct AxModel {
  int units = 1;        // OPTIONS.IUNITS
  int ptype = 1;        // 1 driven, 2 drilled shaft
  double len = 600;     // pile length (in)
  int ninc = 100;       // increments
  double diam = 12;     // diameter (in)
  double area = 113.0;  // area (in2)
  double emod = 29e6;   // Young's modulus (psi)
  double gj = 1e10;     // torsional rigidity
  int code = 1;         // soil code of the layer
  double top = 0;       // X of the layer top
  double bottom = 1200; // X of the layer bottom
  double f = 5;         // unit side friction (psi)
  double q = 500;       // unit tip resistance (psi)
  double e50 = 0.01;
  double c = 10;       // cohesion (psi)
  double gamma = 0.04; // unit weight (pci)
  double phideg = 0;   // friction angle (degrees)
  int npile = 1;       // identical piles 1..npile, heads at X = 0, ground 0
};

// Clears the records and sets the model; PILEDAT piles 1..npile all of
// property 1 with AXFAC 1, LSCRV = TRCRV = 0 and LSGNO = TRGNO = 1.
void axmodel(const AxModel& m);

// A temporary directory with the streams of the axial analyses open on
// files named after their stream numbers ("f16.txt" for the output results
// file, ...): 10, 16, 17, 20, 25, 27, 32.
class AxFiles {
public:
  AxFiles();
  ~AxFiles();
  // Closes every stream (once) and returns the text of the file of lun.
  std::string text(int lun);

private:
  void close();
  TempDir dir_;
  bool open_ = true;
};

// Generates the load-settlement (and, in 3-D, torque-rotation) curve of pile
// 1 as the echo does (echo_axial_torsional_curves): every pile refers to generated curve 1.
void axgenerate(int& status);
