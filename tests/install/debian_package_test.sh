#!/bin/sh
# Builds the Debian package from the build folder and checks it as a packager
# would: the files in their Debian places, a stripped binary, a gzipped
# manual page, copyright and changelog.Debian.gz, a long description,
# versioned dependencies from the binary and a real maintainer field; the
# unpacked package plays; and lintian --pedantic passes it without a tag.
# The lintian step is skipped (status 77, after every other check has
# passed) where lintian is not installed.
# Usage: debian_package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -u
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1; }
deb="$work/out/varkanthorium_${version}-1_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }

# The files, where a Debian system keeps a game's parts.
dpkg-deb -c "$deb" | awk '{ print $1, $6 }' >"$work/list"
for entry in "-rwxr-xr-x ./usr/games/varkanthorium" \
             "-rwxr-xr-x ./usr/lib/games/varkanthorium/varkanthorium" \
             "-rw-r--r-- ./usr/share/games/varkanthorium/vkDatabase.sqlite" \
             "-rw-r--r-- ./usr/share/man/man6/varkanthorium.6.gz" \
             "-rw-r--r-- ./usr/share/doc/varkanthorium/copyright" \
             "-rw-r--r-- ./usr/share/doc/varkanthorium/changelog.Debian.gz" \
             "-rw-r--r-- ./usr/share/doc/varkanthorium/playing.md"; do
    grep -qxF -- "$entry" "$work/list" || fail "the package lacks $entry"
done
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print "owner", $2, $6 }' | grep . && fail "files not owned by root"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = varkanthorium ] || fail "Package: $(field Package)"
[ "$(field Version)" = "${version}-1" ] || fail "Version: $(field Version), not ${version}-1"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
echo "$(field Maintainer)" | grep -qE '^[A-Z][^<>]+ <[^@ ]+@[a-z0-9.-]+\.[a-z]+>$' ||
    fail "Maintainer is not a name with an address: $(field Maintainer)"
echo "$(field Maintainer)" | grep -qE '\.(invalid|localhost|local)>' && fail "Maintainer has a placeholder address"
for library in libc6 libsqlite3-0 libstdc++6; do
    case ", $(field Depends)" in
        *", $library (>= "[0-9]*) ;;
        *) fail "Depends has no versioned $library: $(field Depends)" ;;
    esac
done
[ "$(field Description | wc -l)" -ge 4 ] || fail "no long description: $(field Description)"

# The contents: a stripped binary, a manual page gzip can read, a changelog
# whose newest entry is this version.
dpkg-deb -x "$deb" "$work/root"
binary="$work/root/usr/lib/games/varkanthorium/varkanthorium"
readelf -S "$binary" | grep -qE '\.(symtab|debug_info)' && fail "the game binary is not stripped"
readelf -S "$binary" | grep -qF '.comment' && fail "the game binary keeps its .comment section"
gzip -t "$work/root/usr/share/man/man6/varkanthorium.6.gz" || fail "the manual page is not gzipped"
zcat "$work/root/usr/share/man/man6/varkanthorium.6.gz" | head -n 1 | grep -q '^\.TH VARKANTHORIUM 6' ||
    fail "the gzipped manual page is not the game's"
zcat "$work/root/usr/share/doc/varkanthorium/changelog.Debian.gz" | head -n 1 |
    grep -qF "varkanthorium (${version}-1) " || fail "packaging/changelog does not start with ${version}-1"

# The unpacked package plays from its own folder.
export HOME="$work/home"
unset XDG_DATA_HOME
printf '3\n' | "$work/root/usr/games/varkanthorium" >"$work/play.txt" 2>&1 || fail "the packaged game did not end with 0"
grep -q "1) New Game" "$work/play.txt" || fail "the packaged game showed no start menu: $(head -c 300 "$work/play.txt")"
[ "$("$work/root/usr/games/varkanthorium" --version)" = "varkanthorium $version" ] ||
    fail "the packaged launcher does not pass --version on"

[ "$failures" -eq 0 ] || exit 1
if ! command -v lintian >/dev/null; then
    echo "SKIPPED: lintian is not installed (apt-get install lintian); every other package check passed"
    exit 77
fi
# Every tag lintian knows, down to the pedantic ones; the override the
# package documents (packaging/lintian-overrides) is the only one it may skip.
lintian --pedantic --fail-on error,warning,info,pedantic "$deb" >"$work/lintian.txt" 2>&1
status=$?
if [ "$status" -ne 0 ] || grep -qE '^[EWIPX]: ' "$work/lintian.txt"; then
    cat "$work/lintian.txt"
    echo "FAIL: lintian --pedantic reports tags (status $status)"
    exit 1
fi
echo "debian package: ok"
