#!/usr/bin/env bash
# Lists the lines clang-format would move in the tracked C++ sources, or in the files given,
# and changes no file. Exit status 1 when it would move any.
# Usage: tools/check-format.sh [FILE ...]   (clang-format --dry-run FILE shows where)
set -euo pipefail
cd "$(dirname "$0")/.."

# The artwork generator writes this one.
generated='^resources/img/ImageResources\.h$'
if [ $# -gt 0 ]; then
  printf '%s\n' "$@"
else
  git ls-files '*.cpp' '*.h' | grep -Ev "$generated"
fi | xargs -P "${JOBS:-3}" -I{} sh -c \
  'n=$(clang-format "$1" | diff "$1" - | grep -c "^<" || true); [ "$n" -eq 0 ] || echo "$n $1"' _ {} \
  | sort -k2 \
  | awk '{ print; lines += $1 } END { printf "%d lines in %d files would move\n", lines, NR; exit NR > 0 }'
