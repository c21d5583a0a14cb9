#!/bin/bash
# The Debian package as a user's system gets it: built by CPack from the build tree BUILD,
# holding every installed part and no test or benchmark program, its programs run from an
# unpacked copy (the digits checked against the pi command), and lintian, man,
# desktop-file-validate and appstreamcli reporting no error.
# Usage: deb_test.sh BUILD VERSION LANGUAGE...
set -euo pipefail
build=$1 version=$2
shift 2
catalogs=()
for language in "$@"; do catalogs+=("share/locale/$language/LC_MESSAGES/kelvoru.mo"); done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# 1. The package builds, under the name and with the fields Debian expects.
cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$tmp/out/kelvoru_${version}_amd64.deb
[[ -f $deb ]] || fail "no $deb: $(ls "$tmp/out")"
for field in "Package: kelvoru" "Version: $version" "Section: math" "Architecture: amd64"; do
  dpkg-deb -f "$deb" | grep -qx "$field" || fail "control lacks '$field'"
done
for lib in libqt6widgets6 libsleef3; do
  dpkg-deb -f "$deb" Depends | grep -q "$lib" || fail "Depends lacks $lib (not computed)"
done
dpkg-deb -f "$deb" Maintainer | grep -q '<.*@.*>' || fail "no maintainer address"

# 2. Its contents: the installed parts, nothing of the tests or benchmarks.
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/contents"
for path in bin/kelvoru bin/kelvoru-cli bin/kelvoru-launch share/applications/kelvoru.desktop \
            share/icons/hicolor/scalable/apps/kelvoru.svg \
            share/man/man1/kelvoru.1.gz share/man/man1/kelvoru-cli.1.gz \
            share/man/man1/kelvoru-launch.1.gz share/man/ja/man1/kelvoru.1.gz \
            share/man/ja/man1/kelvoru-cli.1.gz share/man/ja/man1/kelvoru-launch.1.gz \
            share/bash-completion/completions/kelvoru-cli \
            share/doc/kelvoru/copyright share/doc/kelvoru/changelog.gz "${catalogs[@]}"; do
  grep -qx "./usr/$path" "$tmp/contents" || fail "the package lacks /usr/$path"
done
grep -q '^\./usr/share/metainfo/[^/]*\.metainfo\.xml$' "$tmp/contents" ||
  fail "the package lacks the metainfo"
if grep -E '/(test_|bench_|fuzz_)[^/]*$|\.a$' "$tmp/contents"; then
  fail "the package carries test or benchmark files"
fi

# 3. The unpacked programs run and compute the right digits.
root=$tmp/root
dpkg-deb -x "$deb" "$root"
[[ $("$root/usr/bin/kelvoru-cli" --version) == "kelvoru-cli $version" ]] ||
  fail "kelvoru-cli --version"
# The window program answers these without a display, before it makes its application.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[[ $("${nodisplay[@]}" "$root/usr/bin/kelvoru" --version) == "kelvoru $version" ]] ||
  fail "kelvoru --version"
LC_ALL=en_US.UTF-8 "${nodisplay[@]}" "$root/usr/bin/kelvoru" --help | head -1 |
  grep -q '^Usage: kelvoru' || fail "kelvoru --help"
mkdir "$tmp/work"
"$root/usr/bin/kelvoru-cli" --dir "$tmp/work" compute 0 >"$tmp/compute.log" 2>&1 ||
  { cat "$tmp/compute.log"; fail "kelvoru-cli compute 0"; }
[[ $(tr -d ' \n' <"$tmp/work/pi.dat") == "$(pi 16385)" ]] ||
  fail "pi.dat of the unpacked kelvoru-cli differs from the pi command's 16384 decimals"
# The unpacked programs find their catalogs beside them (../share/locale).
[[ $(LC_ALL=en_US.UTF-8 "$root/usr/bin/kelvoru-cli" explain | head -1) == "1. About the program" ]] ||
  fail "the unpacked kelvoru-cli does not find its English catalog"
grep -qx 'Exec="/usr/bin/kelvoru-launch"' "$root/usr/share/applications/kelvoru.desktop" ||
  fail "the desktop entry does not start /usr/bin/kelvoru-launch"
zcat "$root/usr/share/doc/kelvoru/changelog.gz" | head -1 | grep -q "^kelvoru ($version) " ||
  fail "the changelog's newest entry is not $version"
grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the metainfo's newest release is not $version"

# 4. The checkers: no error from any (lintian: no warning either).
for page in man1/kelvoru man1/kelvoru-cli ja/man1/kelvoru ja/man1/kelvoru-cli; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$root/usr/share/man/$page.1.gz" 2>"$tmp/man.err" >/dev/null || fail "man $page"
  [[ ! -s $tmp/man.err ]] || { cat "$tmp/man.err"; fail "man warns on $page(1)"; }
done
desktop-file-validate "$root/usr/share/applications/kelvoru.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"
if ! lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1; then
  grep -v 'running with root privileges' "$tmp/lintian.log"
  fail "lintian"
fi
echo "package: all checks pass"
