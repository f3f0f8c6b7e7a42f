#!/bin/sh
# vintora-cli runs where there is no display: Qt's GUI libraries must not be among what it needs.
set -eu
needed=$(readelf -d "$1" | grep NEEDED)
echo "$needed"
if echo "$needed" | grep -E 'libQt6(Gui|Widgets|OpenGL)'; then
  echo "vintora-cli needs a GUI library" >&2
  exit 1
fi
