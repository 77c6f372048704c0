#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the project's source files (C++ sources and headers, CMake files,
# shell and Python scripts) whose first lines do not name the licence with
#   SPDX-License-Identifier: GPL-3.0-or-later
# and fails when there is any. With --report it only lists them and counts.
set -euo pipefail
cd "$(dirname "$0")/.."
report_only=0
case "${1:-}" in
  --report) report_only=1 ;;
  "") ;;
  *)
    echo "usage: $0 [--report]" >&2
    exit 2
    ;;
esac

# The files under version control; in an unpacked source tree without git,
# every matching file but the build folders'.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cmake' '*.sh' '*.py' '*CMakeLists.txt')
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.cmake' -o -name '*.sh' -o -name '*.py' \
       -o -name CMakeLists.txt \) -print | sed 's|^\./||' | sort)
fi

# Within the first lines, after a shebang or an opening comment.
missing=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] || continue
  head -n 5 "$file" | grep -q 'SPDX-License-Identifier: GPL-3\.0-or-later' || missing+=("$file")
done
if ((${#missing[@]} == 0)); then
  echo "check_spdx: all ${#files[@]} source files name their licence"
  exit 0
fi
if ((report_only)); then
  echo "check_spdx: ${#missing[@]} of ${#files[@]} source files lack the SPDX line (report only)"
  exit 0
fi
printf '%s\n' "${missing[@]}" | sed 's/^/check_spdx: no SPDX-License-Identifier line: /' >&2
echo "check_spdx: ${#missing[@]} of ${#files[@]} source files lack the SPDX line" >&2
exit 1
