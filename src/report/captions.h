// The unit caption pieces of the result tables' headings (TABLE L, the
// pile-top tables and the along-pile tables), as views of UCAPS: report
// force (FOR3, FOR4), analysis length (LEN2), radians, and the joiners of
// compound captions (DASH, SLASH, POW, TWO).
#pragma once
#include "textout/unitcap.h"

#include <string_view>

inline std::string_view LEN2() {
  return UCTEXT(UCAPS.ULEN2);
}
inline std::string_view RAD() {
  return UCTEXT(UCAPS.URAD);
}
inline std::string_view FOR3() {
  return UCTEXT(UCAPS.UOFRC3);
}
inline std::string_view FOR4() {
  return UCTEXT(UCAPS.UOFRC4);
}
inline std::string_view DASH() {
  return UCTEXT(UCAPS.UDASH);
}
inline std::string_view SLASH() {
  return UCTEXT(UCAPS.USLASH);
}
inline std::string_view POW() {
  return UCTEXT(UCAPS.UPOW);
}
inline std::string_view TWO() {
  return UCTEXT(UCAPS.UTWO);
}
