// The pile-section lookups: the three kinds of search over the sections of a
// property (interpolating, end search, start search), their answers at a
// section boundary, above the head and below the tip, the diameter fallback,
// a section of zero length and the cap slot. PSECT is filled directly.
#include "records/piledat.h"
#include "records/proptab.h"
#include "soil/pslookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using Table2 = double[MXPTAB + 1][MXSSLT + 1];

// The end marker 1.2 PLEN, with 1.2 as a float.
double marker(double plen) {
  return 1.2000000476837158 * plen;
}

void section(int p, int s, double from, double to) {
  PSECT.SECFROM[p][s] = from;
  PSECT.SECTO[p][s] = to;
}

// Property 1: one tapered section 0..10 (length 10), diameter 1.0 to 0.5.
// Property 2: two sections, 0..4 and 4..10, each field with its own values.
// Property 3: a section of zero length at the head, then 0..10.
// Property 4: a first section of diameter 0, then 0.8 to 0.6.
void fill() {
  std::memset(&PSECT, 0, sizeof PSECT);
  std::memset(&PROPTAB, 0, sizeof PROPTAB);
  PILEDAT.XHEAD[1] = 2.0;  // pile 1: head at X = 2
  PILEDAT.XHEAD[2] = -1.0; // the cap slot of a one-pile run: the cap top
  PsectRec& s = PSECT;

  PROPTAB.NSECT[1] = 1;
  PROPTAB.PLEN[1] = 10;
  section(1, 1, 0, 10);
  s.SECFROM[1][2] = marker(10);
  s.SECD1[1][1] = 1.0, s.SECD2[1][1] = 0.5;
  s.SECE1[1][1] = 7, s.SECE2[1][1] = 9;
  s.SECEIZX[1][1] = 3, s.SECEIYX[1][1] = 4;
  s.SECTAP[1][1] = 2, s.SECNL[1][1] = 1;

  PROPTAB.NSECT[2] = 2;
  PROPTAB.PLEN[2] = 10;
  section(2, 1, 0, 4);
  section(2, 2, 4, 10);
  s.SECFROM[2][3] = marker(10);
  double base = 0;
  for (Table2* t : {&s.SECD1, &s.SECA1, &s.SECIZ1, &s.SECIY1, &s.SECGJ1, &s.SECP1A, &s.SECP1B,
                    &s.SECEIZ1, &s.SECEIY1}) {
    (*t)[2][1] = base + 10, (*t)[2][2] = base + 30;
    base += 100;
  }
  base = 0;
  for (Table2* t : {&s.SECD2, &s.SECA2, &s.SECIZ2, &s.SECIY2, &s.SECGJ2, &s.SECP2A, &s.SECP2B,
                    &s.SECEIZ2, &s.SECEIY2}) {
    (*t)[2][1] = base + 20, (*t)[2][2] = base + 40;
    base += 100;
  }
  s.SECE1[2][1] = 100, s.SECE1[2][2] = 200;
  s.SECEIZX[2][1] = 1, s.SECEIZX[2][2] = 2;
  s.SECEIYX[2][1] = 5, s.SECEIYX[2][2] = 6;
  s.SECTAP[2][1] = 0, s.SECTAP[2][2] = 1;
  s.SECNL[2][1] = 0, s.SECNL[2][2] = 1;

  PROPTAB.NSECT[3] = 2;
  PROPTAB.PLEN[3] = 10;
  section(3, 1, 0, 0);
  section(3, 2, 0, 10);
  s.SECFROM[3][3] = marker(10);
  s.SECD1[3][1] = 3, s.SECD2[3][1] = 4;
  s.SECD1[3][2] = 5, s.SECD2[3][2] = 6;

  PROPTAB.NSECT[4] = 2;
  PROPTAB.PLEN[4] = 10;
  section(4, 1, 0, 5);
  section(4, 2, 5, 10);
  s.SECFROM[4][3] = marker(10);
  s.SECD1[4][2] = 0.8, s.SECD2[4][2] = 0.6;
}

} // namespace

TEST(PileSectionLookups, InterpolatingLookupsReadTheirOwnFields) {
  fill();
  using Fn = double (*)(int, int, double);
  struct Case {
    const char* name;
    Fn f;
    double top1; // top value of section 1; section 2 has top1 + 20, bottoms + 10
  };
  const Case cases[] = {{"PSDIAM", PSDIAM, 10}, {"PSAREA", PSAREA, 110}, {"PSIZ", PSIZ, 210},
                        {"PSIY", PSIY, 310},    {"PSGJ", PSGJ, 410},     {"PSMN", PSMN, 510},
                        {"PSVN", PSVN, 610},    {"PSEIZ", PSEIZ, 710},   {"PSEIY", PSEIY, 810}};
  for (const Case& c : cases) {
    // Pile 1 has its head at X = 2: X = 2 + d.
    EXPECT_EQ(c.f(1, 2, 2.0 + 2.0), c.top1 + 5) << c.name << ": halfway down section 1";
    EXPECT_EQ(c.f(1, 2, 2.0 + 4.0), c.top1 + 10) << c.name << ": a boundary takes section 1";
    EXPECT_EQ(c.f(1, 2, 2.0 + 7.0), c.top1 + 25) << c.name << ": halfway down section 2";
    EXPECT_EQ(c.f(1, 2, 2.0 - 1.0), c.top1) << c.name << ": above the head, section 1's top";
    EXPECT_EQ(c.f(1, 2, 2.0 + 50.0), c.top1 + 30) << c.name << ": below the tip, the bottom";
  }
}

TEST(PileSectionLookups, CasesOfTheThreeKinds) {
  fill();
  const double just = std::nextafter(marker(10), 0.0); // just above the marker
  struct Case {
    double got, want;
    const char* why;
  };
  const Case cases[] = {
      {PSDIAM(1, 1, 2 + 5.0), 0.75, "a taper from 1.0 to 0.5 gives 0.75 at mid-section"},
      {PSEMOD(1, 1, 2 + 5.0), 7, "the modulus is the section's top value anywhere in it"},
      {PSDIAM(1, 1, 2 + 11.0), 0.5, "below the tip: the bottom diameter"},
      {PSEMOD(1, 1, 2 + just), 7, "the start search holds down to just above 1.2 PLEN"},
      {PSEMOD(1, 1, 2 + marker(10)), 0, "and gives 0 from 1.2 PLEN on"},
      {double(PSMCZ(1, 1, 2 + just)), 3, "set about z just above the marker"},
      {double(PSMCZ(1, 1, 2 + marker(10))), 0, "no set at the marker"},
      {double(PSMCY(1, 1, 2 + just)), 4, "set about y"},
      {double(PSMCY(1, 1, 2 + 13.0)), 0, "no set below the marker"},
      {PSEMOD(1, 1, 2 - 3.0), 7, "a negative depth takes section 1"},
      {PSDIAM(1, 1, 2 - 3.0), 1.0, "a negative depth takes section 1's top"},
      {double(PSTAPER(1, 1, 2 + 20.0)), 2, "end search below the tip: the last section"},
      {double(PSNONL(1, 1, 2 - 1.0)), 1, "end search above the head: section 1"},
      {PSEMOD(1, 2, 2 + 4.0), 200, "at a boundary the start search takes section s+1"},
      {double(PSMCZ(1, 2, 2 + 4.0)), 2, "at a boundary the start search takes section s+1"},
      {double(PSMCY(1, 2, 2 + 3.9)), 5, "above the boundary, section s"},
      {double(PSTAPER(1, 2, 2 + 4.0)), 0, "at a boundary the end search takes section s"},
      {double(PSNONL(1, 2, 2 + 4.0)), 0, "at a boundary the end search takes section s"},
      {double(PSNONL(1, 2, 2 + 4.5)), 1, "inside section 2"},
      {PSDIAM(1, 3, 2 + 0.0), 3, "a section of zero length gives its top value"},
      {PSDIAM(1, 3, 2 + 5.0), 5.5, "the next section interpolates as usual"},
      {PSDIAM(1, 4, 2 + 2.0), 0.8, "a diameter of 0 falls back to the last top diameter"},
      {PSDIAM(1, 4, 2 - 1.0), 0.8, "the fallback applies above the head as well"},
      {PSDIAM(1, 4, 2 + 20.0), 0.6, "below the tip the last bottom diameter stands"},
      {PSDIAM(2, 1, -1 + 5.0), 0.75, "the cap slot: depths from the cap top"},
      {PSDIMZ(1, 1, 2 + 5.0), 0.0, "no section dimension for the bending stress"},
      {PSDIMY(1, 2, 2 + 5.0), 0.0, "no section dimension for the bending stress"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, c.want) << c.why;
}
