// The pile blocks of the equivalent-stiffness file, against lines written by
// hand from the layout: the pile line, the headings, the top values in
// 17-column cells, the spacing and the node lines in 16- and 17-column
// cells, three top values and two springs in three dimensions, two and one
// in two; a pile of n increments has n + 1 node lines.
#include "control/test_support.h"
#include "report/report_support.h"

#include "records/input.h"
#include "records/results.h"
#include "report/eqstwr.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string c(int w, const std::string& t) {
  return std::string(static_cast<size_t>(w) - t.size(), ' ') + t;
}

void fill(int pile, int ninc, double h) {
  EqstifRec& e = EQSTIF;
  e.ESTOP[pile][1] = -1500.25;
  e.ESTOP[pile][2] = 2.5e6;
  e.ESTOP[pile][3] = OPTIONS.NDIM == 3 ? 7.25e8 : h;
  e.ESTOP[pile][4] = h;
  for (int j = 0; j <= ninc; ++j) {
    e.ESDEP[pile][j + 4] = j * h;
    e.ESPY[pile][j + 4] = 100.0 * (j + 1);
    e.ESPZ[pile][j + 4] = j == 0 ? 0.0 : 1.25e-3;
  }
}

} // namespace

TEST(Eqstwr, ThreeDimensionalPileBlock) {
  TempDir dir;
  rptreset(1, 0, 3);
  rptpile(1, 1, 2, 12.0);
  fill(1, 2, 12.0);
  stream_open(LUNEQS, "eqs.txt", STR_TEXT);
  EQSTWR();
  stream_close(LUNEQS);
  // 8 digits: -1500.25 has exponent 3 and 5 decimals, 2.5e6 exponent 6 and 2
  // decimals; 7.25e8 is at least 10^8 and 1.25e-3 would need 11 decimals:
  // the exponent form.
  const std::string want =
      "* PILE GROUP *     1\n"
      "       * PILE TOP EQUIVALENT STIFFNESSES\n" +
      c(17, "-1500.25000") + c(17, "2500000.00") + c(17, "7.25000000E+08") +
      " \n       * EQUIVALENT STIFFNESSES ALONG PILE\n      " + c(16, "12.0000000") + " \n      " +
      c(16, "0.00000000") + c(17, "100.000000") + c(17, "0.00000000") + " \n      " +
      c(16, "12.0000000") + c(17, "200.000000") + c(17, "1.25000000E-03") + " \n      " +
      c(16, "24.0000000") + c(17, "300.000000") + c(17, "1.25000000E-03") + " \n";
  EXPECT_EQ(readtext("eqs.txt"), want);
}

TEST(Eqstwr, TwoDimensionalPileBlocks) {
  TempDir dir;
  rptreset(2, 0, 2);
  rptpile(1, 1, 1, 0.5);
  rptpile(2, 2, 0, 0.25);
  fill(1, 1, 0.5);
  fill(2, 0, 0.25);
  stream_open(LUNEQS, "eqs.txt", STR_TEXT);
  EQSTWR2D();
  stream_close(LUNEQS);
  const std::string top = c(17, "-1500.25000") + c(17, "2500000.00") + " \n";
  const std::string want =
      "* PILE GROUP *     1\n       * PILE TOP EQUIVALENT STIFFNESSES\n" + top +
      "       * EQUIVALENT STIFFNESSES ALONG PILE\n      " + c(16, "0.50000000") + " \n      " +
      c(16, "0.00000000") + c(17, "100.000000") + " \n      " + c(16, "0.50000000") +
      c(17, "200.000000") + " \n" +
      "* PILE GROUP *     2\n       * PILE TOP EQUIVALENT STIFFNESSES\n" + top +
      "       * EQUIVALENT STIFFNESSES ALONG PILE\n      " + c(16, "0.25000000") + " \n      " +
      c(16, "0.00000000") + c(17, "100.000000") + " \n";
  EXPECT_EQ(readtext("eqs.txt"), want);
}
