#!/usr/bin/env bash
# Seeds the prefix's registry with ztcore's per-user settings key of the
# DRAVE edition for the major version of the staged ztcore.exe, the key that
# the settings-reset page deletes. After a reset it is gone:
#   wine reg query 'HKCU\Software\Brevik Technology\ztcore\DRAVE\28.0'
# Run with the Wine session started; $1 is the staging folder.
set -euo pipefail
stage=$1

# The major version as the utility reads it: the high word of the first file
# version number, 28 when that is 0 or the file has no version resource.
major=$(python3 - "$stage/ztcore.exe" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = data.find(struct.pack('<I', 0xFEEF04BD))  # VS_FIXEDFILEINFO's signature
major = struct.unpack_from('<I', data, at + 8)[0] >> 16 if at >= 0 else 0
print(major or 28)
PY
)

key="HKCU\\Software\\Brevik Technology\\ztcore\\DRAVE\\$major.0"
wine reg add "$key" /v SeededBy /t REG_SZ /d "scripts/seed/registry.sh" /f </dev/null >/dev/null 2>&1
