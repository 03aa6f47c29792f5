// The progress and stop protocols that the case loop and the cap solvers
// repeat: the progress file holds only the latest message; the stop file is
// read, never written, and the integer 1 in it asks the run to stop.
#include "control/run.h"

#include "textout/layout.h"
#include "textout/streams.h"

#include <cctype>

void PROGMSG(std::initializer_list<FItem> items) {
  if (STROPENN(LUNPRG, STR_TEXT) != 0) return;
  LWRITE(LUNPRG, items);
  STRCLOSE(LUNPRG);
}

namespace {
// Reads one free-format integer; false when there is none or it is not an
// integer.
bool readint(std::string_view line, bool& found, int& value) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
    ++i;
  if (i == line.size()) return true; // blank line: keep looking
  found = true;
  size_t j = i;
  if (line[j] == '+' || line[j] == '-') ++j;
  size_t digits = j;
  long v = 0;
  while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) {
    v = v * 10 + (line[j] - '0');
    if (v > 1000000000L) return false;
    ++j;
  }
  if (j == digits) return false;
  if (j < line.size() && line[j] != ' ' && line[j] != ',' && line[j] != '\t' && line[j] != '/')
    return false;
  value = static_cast<int>(line[i] == '-' ? -v : v);
  return true;
}
} // namespace

int STOPCHK() {
  int flag = 0;
  if (STROPENN(LUNSTP, STR_TEXT) != 0) return 0;
  std::string_view line;
  bool found = false;
  while (!found && STRREAD(LUNSTP, line) == 0) {
    int v = 0;
    if (!readint(line, found, v)) break;
    if (found) flag = v;
  }
  STRCLOSE(LUNSTP);
  return flag == 1 ? 1 : 0;
}
