#!/usr/bin/env bash
# The AppStream metadata as appstreamcli validates it, pedantic: no error and no warning, but
# for one accepted note. The project has no homepage of its own, and names none rather than
# one it does not own; a validator that asks for a homepage is answered so.
set -euo pipefail
metainfo=$1
said=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1 || true)
echo "$said"
refused=$(grep -E '^[EW]: ' <<<"$said" | grep -v 'url-homepage-missing' || true)
[ -z "$refused" ] || { echo "FAIL: appstreamcli validate says:"; echo "$refused"; exit 1; }
