#!/usr/bin/env bash
# The version resources of both programs and of the setup, read back on this
# machine with exiftool as Explorer's "Свойства > Подробно" shows them: the
# build's version, the Russian descriptions, the copyright line.
#
#   version_resources.sh VERSION ORVELLASTUDIO.EXE ORVELLA.EXE SETUP.EXE
set -uo pipefail
[ $# -eq 4 ] || { sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
version=$1
failed=0

# The numbers of the binary part: 2.1 is 2.1.0.0.
numbers=$version
while [ "$(tr -cd . <<<"$numbers" | wc -c)" -lt 3 ]; do numbers+=.0; done

# check FILE TAG EXPECTED
check() {
  local got
  got=$(exiftool -s3 -charset UTF8 "-$2" "$1" 2>/dev/null)
  if [ "$got" = "$3" ]; then
    echo "ok   - $(basename "$1") $2: $got"
  else
    echo "FAIL - $(basename "$1") $2 is '$got', expected '$3'"
    failed=1
  fi
}

for program in "$2" "$3"; do
  check "$program" FileVersion "$version"
  check "$program" ProductVersion "$version"
  check "$program" FileVersionNumber "$numbers"
  check "$program" ProductVersionNumber "$numbers"
  check "$program" ProductName "Orvella — меню автозапуска для CD и DVD"
  check "$program" CompanyName "Orvella"
  check "$program" LegalCopyright "© 2026 Orvella"
  check "$program" LanguageCode "Russian"
done
check "$2" FileDescription "Orvella Studio — редактор меню автозапуска"
check "$2" OriginalFileName "OrvellaStudio.exe"
check "$3" FileDescription "Orvella — меню автозапуска диска"
check "$3" OriginalFileName "Orvella.exe"
check "$4" ProductVersion "$version"
check "$4" FileDescription "Установка Orvella Studio $version"
exit $failed
