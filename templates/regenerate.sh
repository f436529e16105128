#!/usr/bin/env bash
# Rebuilds the four .doc templates from their Flat ODT sources in src/ with
# LibreOffice. The output is byte-for-byte stable for one LibreOffice version,
# so a rebuild without source changes leaves git clean.
# A throwaway profile keeps the user's own LibreOffice settings out of it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice --headless --norestore --nolockcheck \
  "-env:UserInstallation=file://$profile" \
  --convert-to doc --outdir "$here" "$here"/src/{doc,d24,doc24,d30}.fodt >/dev/null
for name in doc d24 doc24 d30; do
  [ -s "$here/$name.doc" ] || { echo "regenerate: $name.doc was not written" >&2; exit 1; }
done
