#!/usr/bin/env bash
# The disc images disc_image_maker.exe makes under Wine, read back with
# xorriso: the Joliet tree and the Rock Ridge tree hold the folder's names
# exactly, every file's bytes come back equal, and the Joliet volume label
# is what was asked (cut to 16 characters, refused marks as "_").
#
#   disc_image.sh RUNNER DISC_IMAGE_MAKER.EXE OUTDIR
set -uo pipefail
runner=$1 maker=$2 out=$3
export LC_ALL=C.UTF-8
# xorriso extracts read-only folders.
chmod -R u+w "$out" 2>/dev/null
rm -rf "$out"
mkdir -p "$out"
failed=0
ok() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; failed=1; }

"$runner" --shell "wine $(printf '%q' "$maker") \"\$(winepath -w $(printf '%q' "$out"))\"" >"$out/maker.log" 2>&1
rc=$?
iconv -f cp1251 -t utf-8 "$out/maker.log" | tr -d '\r' | grep -a '^fail\|^usage' && fail "the maker reported $rc failure(s)"
[ "$rc" = 0 ] && ok "images made; cancels and a failure left no file" || fail "disc_image_maker exited with $rc"
disc=$out/Диск
images=$out/Образы
[ -f "$images/image.iso" ] || { fail "no image.iso"; exit 1; }

# The folder's tree as paths from its root, folders with a trailing "/".
(cd "$disc" && find . -mindepth 1 \( -type d -printf '/%P/\n' -o -type f -printf '/%P\n' \) | sort) >"$out/expected.txt"
list() {
  # d for folders, - for files, then the path as xorriso quotes it.
  xorriso -abort_on NEVER "$@" -indev "$images/image.iso" -find / -exec lsdl -- 2>/dev/null |
    sed -n "s/^\([d-]\)[^']*'\(.*\)'$/\1 \2/p" | awk '$2 != "/" { t = substr($0, 1, 1); p = substr($0, 3); print (t == "d" ? p "/" : p) }' | sort
}
list >"$out/rockridge.txt"
list -rockridge off -joliet on >"$out/joliet.txt"
for tree in joliet rockridge; do
  if diff "$out/expected.txt" "$out/$tree.txt" >"$out/$tree.diff"; then
    ok "the $tree tree holds the folder's $(wc -l <"$out/expected.txt") names exactly"
  else
    fail "the $tree tree differs from the folder:"; cat "$out/$tree.diff"
  fi
done
grep -q '/Data/Ёлка №1 — «тест».txt$' "$out/joliet.txt" && ok "'Ёлка №1 — «тест».txt' is in Joliet as written" ||
  fail "'Ёлка №1 — «тест».txt' is not in the Joliet tree"
# Names Windows-1251 cannot hold keep every letter in both trees.
for name in '/Data/Zdjęcia z wakacji/' '/Data/Zdjęcia z wakacji/plaża.txt' '/Әлия туралы.txt'; do
  for tree in joliet rockridge; do
    grep -qxF "$name" "$out/$tree.txt" && ok "'$name' is in the $tree tree as written" ||
      fail "'$name' is not in the $tree tree"
  done
done

# Every file's bytes, extracted from the Joliet tree.
xorriso -abort_on NEVER -rockridge off -joliet on -osirrox on -indev "$images/image.iso" -extract / "$out/extracted" >/dev/null 2>&1
if diff -r "$disc" "$out/extracted" >"$out/bytes.diff"; then
  ok "every file extracted has the folder's bytes"
else
  fail "extracted files differ:"; cat "$out/bytes.diff"
fi

# The Joliet volume label: the supplementary descriptor with a UCS-2 escape.
label() {
  python3 - "$1" <<'PY'
import sys
with open(sys.argv[1], "rb") as f:
    for sector in range(16, 32):
        f.seek(sector * 2048)
        d = f.read(2048)
        if d[0] == 2 and d[1:6] == b"CD001" and d[88:91] in (b"%/@", b"%/C", b"%/E"):
            print(d[40:72].decode("utf-16-be").rstrip(" "))
            break
PY
}
for pair in "image.iso|Летний диск 2026" "cut.iso|Летний диск 2026" "marks.iso|Диск_2_3" "dash.iso|Путешествие—Кры"; do
  iso=${pair%%|*} want=${pair#*|}
  got=$(label "$images/$iso")
  [ "$got" = "$want" ] && ok "$iso is labelled '$got' in Joliet" || fail "$iso is labelled '$got', not '$want'"
done
xorriso -indev "$images/image.iso" -pvd_info 2>/dev/null | grep -a '^Volume Id' >"$out/pvd.txt"
grep -q . "$out/pvd.txt" && ok "xorriso reads the primary descriptor: $(cat "$out/pvd.txt")" || fail "xorriso shows no volume id"
exit $failed
