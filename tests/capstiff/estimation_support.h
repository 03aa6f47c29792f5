// Test support for whole runs of the stiffness estimation: load cases with a
// foundation-stiffness procedure written into the generated inputs of the
// solver tests, and the matrices read back from the compact results file
// and the solver dump file.
#pragma once
#include <array>
#include <string>
#include <vector>

// A load case of the estimation: its loads in the record's order (X, Y,
// moment Z, Z, moment Y, moment X), its procedure, options and values.
struct EstCase {
  std::string name = "ESTIMATION";
  std::array<double, 6> cl{};
  int ifstif = 0, ifsop3 = 1, ifsop4 = 0;
  std::vector<double> fs;
  double dtinc = 1.0, dtmin = 0.01, tolcap = 1e-5;
  int maxitf = 100, nthrd = 0;
};

// The input with its load-case section replaced by these cases.
std::string withcases(const std::string& input, const std::vector<EstCase>& cases);

// A square matrix of order n, (r, c) at m[r][c] from 1.
struct Mat {
  int n = 0;
  double m[7][7] = {};
};

// The n x n matrix blocks of a compact results text (the diagonal line and
// then the rows 1..n, as both stiffness estimations print them), in order.
std::vector<Mat> compactmatrices(const std::string& compact, int n);

// The largest |a(r,c) - b(r,c)| / sqrt(|a(r,r) a(c,c)|): the difference of
// two stiffness matrices on the scale of their own terms.
double scaleddiff(const Mat& a, const Mat& b);
// The same for a against its transpose.
double asymmetry(const Mat& a);
