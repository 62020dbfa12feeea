#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says, with clang-format 14
# (Debian's clang-format-14, which scripts/install-deps.sh installs); other versions format some
# constructs differently. With --fix it formats the files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || true)
if [ -z "$format" ]; then
  echo "clang-format-14 is missing: run scripts/install-deps.sh" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
if ! "$format" --dry-run --Werror "${files[@]}" 2>/tmp/forgebound-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/forgebound-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  rm -f /tmp/forgebound-format.$$
  echo "run scripts/check-format.sh --fix (clang-format 14) and commit the result" >&2
  exit 1
fi
rm -f /tmp/forgebound-format.$$
echo "formatting: all ${#files[@]} files as .clang-format says"
