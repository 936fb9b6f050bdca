#!/bin/bash
# What the Windows zip and installer tell a user about licences holds: both carry Pelorix's
# own licence (LICENSE.txt, the repository's LICENSE with CRLF line ends), and the Qt source
# archive that README.txt names lies beside the zip and holds Debian's source package of
# the very version README.txt names, complete (every file the .dsc lists, with its
# checksum) and with BUILDING.txt.
#   package_licences_test.sh ZIP MSI LICENSE
set -euo pipefail
ZIP=$1 MSI=$2 LICENSE=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

unzip -q "$ZIP" -d "$scratch/zip"
folder=$scratch/zip/$(basename "$ZIP" .zip)
sed 's/$/\r/' "$LICENSE" >"$scratch/LICENSE.txt"
cmp -s "$scratch/LICENSE.txt" "$folder/LICENSE.txt" || fail "the zip's LICENSE.txt is not Pelorix's licence"
msiextract -C "$scratch/msi" "$MSI" >/dev/null
installed=$(find "$scratch/msi" -name LICENSE.txt -path '*/Pelorix/LICENSE.txt')
[ -n "$installed" ] && cmp -s "$scratch/LICENSE.txt" "$installed" ||
    fail "the installer does not install Pelorix's licence as LICENSE.txt"

readme=$(tr -d '\r' <"$folder/README.txt")
source_zip=$(grep -o 'Pelorix-[^ ]*-qt-source\.zip' <<<"$readme" | head -n 1)
qt_version=$(sed -n 's/.*qt6-base source package \([^ ]*\) .*/\1/p' <<<"$readme" | head -n 1)
[ -n "$source_zip" ] && [ -n "$qt_version" ] || fail "README.txt names no Qt source archive or version"
[ -f "$(dirname "$ZIP")/$source_zip" ] || fail "README.txt names $source_zip, which is not beside the zip"
unzip -q "$(dirname "$ZIP")/$source_zip" -d "$scratch/source"
source=$scratch/source/$(basename "$source_zip" .zip)
dsc=$source/qt6-base_$qt_version.dsc
[ -f "$dsc" ] || fail "$source_zip holds no qt6-base_$qt_version.dsc"
[ -s "$source/BUILDING.txt" ] || fail "$source_zip holds no BUILDING.txt"
listed=$(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1 "  " $3 }' "$dsc")
[ "$(wc -l <<<"$listed")" -ge 2 ] || fail "the .dsc lists no orig and debian tarballs"
(cd "$source" && sha256sum --check --quiet <<<"$listed") || fail "$source_zip does not hold the files its .dsc lists"
echo "the zip and the installer carry Pelorix's licence; $source_zip holds qt6-base $qt_version, complete"
