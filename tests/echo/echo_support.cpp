/*
 * Brings the global input records to a known state and captures what an echo step writes as lines
 * to compare. ECHORESET must run before a test fills in its own values, since it clears them.
 */
#include "echo/echo_support.h"

#include "control/test_support.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <cstdio>
#include <cstring>

void ECHORESET(int iunits, int ndim, int ikips) {
  std::memset(&TITLE, 0, sizeof TITLE);
  std::memset(&OPTIONS, 0, sizeof OPTIONS);
  std::memset(&PILECAP, 0, sizeof PILECAP);
  std::memset(&ARRANGE, 0, sizeof ARRANGE);
  std::memset(&PILEPROP, 0, sizeof PILEPROP);
  std::memset(&XSECT, 0, sizeof XSECT);
  std::memset(&LAYERS, 0, sizeof LAYERS);
  // Only NMCS is cleared here; the rest of MCUSER keeps what an earlier test left.
  std::memset(&MCUSER.NMCS, 0, sizeof MCUSER.NMCS);
  std::memset(&PILEDAT, 0, sizeof PILEDAT);
  std::memset(&PROPTAB, 0, sizeof PROPTAB);
  std::memset(&PSECT, 0, sizeof PSECT);
  for (int i = 1; i <= MXPSLT; ++i)
    PILEDAT.RFP1[i] = PILEDAT.RFY1[i] = PILEDAT.RFP2[i] = PILEDAT.RFY2[i] = PILEDAT.RFP0[i] =
        PILEDAT.RFY0[i] = 1.0;
  CONST.PI = 3.1415901184082031; // as the reader leaves it
  OPTIONS.IUNITS = iunits;
  OPTIONS.NDIM = ndim;
  OPTIONS.IKIPS = ikips;
  // Unit system 1 becomes 1, 2 becomes -1 and any other value 0.
  UNITCAP(iunits == 2 ? -1 : (iunits == 1 ? 1 : 0), ikips);
}

std::vector<std::string> ECHOLINES(const std::function<void()>& f) {
  stream_close(LUNECH);
  std::remove("echo.txt"); // a stream keeps an old file until its first write
  stream_open(LUNECH, "echo.txt", STR_TEXT);
  f();
  // Closed before the read, so that everything f wrote is in the file.
  stream_close(LUNECH);
  return lines(readtext("echo.txt"));
}

std::string sp(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

std::string pad(const std::string& s, size_t n) {
  // s may not exceed n, as the difference is unsigned.
  return s + std::string(n - s.size(), ' ');
}

void setname(char* field, int len, const std::string& s) {
  std::memset(field, ' ', static_cast<size_t>(len));
  // s must fit in len; no terminating zero is added.
  std::memcpy(field, s.data(), s.size());
}
