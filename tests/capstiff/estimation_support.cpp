/*
 * Splices load cases into a generated input text before a run, and afterwards turns the printed
 * stiffness blocks back into matrices. Those matrices then go to the comparison functions, which
 * reduce two of them, or one and its transpose, to a single relative number.
 */
#include "capstiff/estimation_support.h"

#include "control/test_support.h"

#include <cmath>
#include <sstream>

namespace {

std::vector<std::string> tokens(const std::string& line) {
  std::istringstream s(line);
  std::vector<std::string> t;
  std::string w;
  while (s >> w)
    t.push_back(w);
  return t;
}

} // namespace

std::string withcases(const std::string& input, const std::vector<EstCase>& cases) {
  std::ostringstream s;
  s << "LOAD CASES\n" << cases.size() << " 0 0 0 0\n";
  int n = 0;
  for (const EstCase& c : cases) {
    ++n;
    s << n << " 0 " << c.nthrd << " 1 0 " << c.maxitf << " 100\n";
    s << num(c.tolcap) << " 1e-5 " << num(c.dtinc) << " " << num(c.dtmin) << "\n";
    s << c.name << "\n";
    s << "1 " << c.ifstif << " " << c.ifsop3 << " " << c.ifsop4 << " 0 0 0 0\n";
    s << "0 1 1.0 0 0 0 0 0 0\n0\n25*1\n1\n";
    for (double v : c.cl)
      s << num(v) << " ";
    s << "0 0 0\n0\n" << c.fs.size() << "\n";
    for (double v : c.fs)
      s << num(v) << "\n";
  }
  // Both headings must be present, in this order; the text from the second one on is kept
  // unchanged.
  const size_t a = input.find("LOAD CASES\n");
  const size_t b = input.find("LOAD COMBINATIONS\n");
  return input.substr(0, a) + s.str() + input.substr(b);
}

std::vector<Mat> compactmatrices(const std::string& compact, int n) {
  const auto ls = lines(compact);
  std::vector<Mat> out;
  for (size_t k = 1; k + static_cast<size_t>(n) <= ls.size(); ++k) {
    const auto diag = tokens(ls[k - 1]);
    if (diag.size() != static_cast<size_t>(n)) continue;
    Mat m;
    m.n = n;
    bool ok = true;
    for (int r = 1; r <= n && ok; ++r) {
      const auto t = tokens(ls[k + static_cast<size_t>(r) - 1]);
      // A row counts only with its own number in front, so a stray line of n values is not taken
      // for a diagonal.
      ok = t.size() == static_cast<size_t>(n) + 1 && t[0] == std::to_string(r);
      for (int c = 1; ok && c <= n; ++c)
        m.m[r][c] = std::stod(t[static_cast<size_t>(c)]);
    }
    if (!ok) continue;
    out.push_back(m);
    // With the loop's own increment this lands just past the block: for n = 3 and k = 1, the next
    // diagonal tried is ls[4].
    k += static_cast<size_t>(n);
  }
  return out;
}

double scaleddiff(const Mat& a, const Mat& b) {
  double d = 0.0;
  for (int r = 1; r <= a.n; ++r)
    for (int c = 1; c <= a.n; ++c) {
      // Puts forces, moments and couplings on one scale: diagonals 4 and 9 divide their coupling's
      // difference by 6.
      const double s = std::sqrt(std::fabs(a.m[r][r] * a.m[c][c]));
      d = std::max(d, std::fabs(a.m[r][c] - b.m[r][c]) / s);
    }
  return d;
}

double asymmetry(const Mat& a) {
  Mat t = a;
  for (int r = 1; r <= a.n; ++r)
    for (int c = 1; c <= a.n; ++c)
      t.m[r][c] = a.m[c][r];
  return scaleddiff(a, t);
}
