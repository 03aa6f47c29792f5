#!/usr/bin/env bash
# Checks that the folders are layers: a file in src/, app/ or bench/ includes
# only headers of its own folder or of folders below it, in this order from the
# ground up:
#   records base textout soil pile report flexcap equilib capstiff echo control app bench
# Prints every upward include as file:line and exits 1; silent and 0 when none.
# (tests/ may include anything.)
set -euo pipefail
cd "$(dirname "$0")/.."
order="records base textout soil pile report flexcap equilib capstiff echo control app bench"
find src app bench -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.cc' \) | sort |
  xargs grep -nH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -v order="$order" '
    BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
      inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      split(file, p, "/"); from = (p[1] == "src") ? p[2] : p[1]
      if (!(from in rank)) { print file ": folder " from " is not a layer"; bad = 1; next }
      if (index(inc, "/") == 0) next            # a header of the same folder
      split(inc, q, "/"); to = q[1]
      if (!(to in rank)) next                   # not one of our folders
      if (rank[to] > rank[from]) {
        print file ":" line ": " from "/ includes " inc " from the higher layer " to "/"
        bad = 1
      }
    }
    END { exit bad }'
