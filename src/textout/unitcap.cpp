// UNITCAP: the unit captions of the reports for English, SI or generic
// units, called once per run by the input reader. Generic captions say F for
// a force and L for a length; their three-character force caption reads
// "F/L" as the generic reports have always printed it, and the two-character
// depth and dimension captions are blank, since generic runs have no
// separate report units.
#include "textout/unitcap.h"

#include <cstring>

UcapsRec UCAPS{};

namespace {
template <std::size_t N> void set(char (&field)[N], const char* text) {
  static_assert(N > 0);
  std::memset(field, ' ', N);
  const std::size_t n = std::strlen(text);
  std::memcpy(field, text, n < N ? n : N);
}
} // namespace

void UNITCAP(int code, int kips) {
  set(UCAPS.USLASH, "/");
  set(UCAPS.UDASH, "-");
  set(UCAPS.UPOW, "**");
  set(UCAPS.UTWO, "2");
  set(UCAPS.UTHREE, "3");
  set(UCAPS.UFOUR, "4");
  set(UCAPS.URAD, "RAD");
  set(UCAPS.UDEG, "DEG");
  set(UCAPS.UBLANK, " ");
  set(UCAPS.USTAR, "*");
  if (code > 0) {
    set(UCAPS.ULEN3, " IN");
    set(UCAPS.UFRC4, " LBS");
    set(UCAPS.ULEN2, "IN");
    set(UCAPS.UFRC3, "LBS");
    set(UCAPS.USTRESS, " PSI ");
    set(UCAPS.UDEPTH3, " FT");
    set(UCAPS.UDIM3, " IN");
    set(UCAPS.UDEPTH2, "FT");
    set(UCAPS.UDIM2, "IN");
    set(UCAPS.UOFRC4, kips == 1 ? "KIPS" : " LBS");
    set(UCAPS.UOFRC3, kips == 1 ? "KIP" : "LBS");
  } else if (code < 0) {
    set(UCAPS.ULEN3, "  M");
    set(UCAPS.UFRC4, "  KN");
    set(UCAPS.ULEN2, " M");
    set(UCAPS.UFRC3, " KN");
    set(UCAPS.USTRESS, " KPA ");
    set(UCAPS.UDEPTH3, "  M");
    set(UCAPS.UDIM3, " MM");
    set(UCAPS.UDEPTH2, " M");
    set(UCAPS.UDIM2, "MM");
    set(UCAPS.UOFRC4, "  KN");
    set(UCAPS.UOFRC3, " KN");
  } else {
    set(UCAPS.ULEN3, "  L");
    set(UCAPS.UFRC4, "   F");
    set(UCAPS.ULEN2, " L");
    set(UCAPS.UFRC3, "F/L");
    set(UCAPS.USTRESS, "F/L^2");
    set(UCAPS.UDEPTH3, "  L");
    set(UCAPS.UDIM3, "  L");
    set(UCAPS.UDEPTH2, "  ");
    set(UCAPS.UDIM2, "  ");
    set(UCAPS.UOFRC4, "   F");
    set(UCAPS.UOFRC3, "F/L");
  }
}
