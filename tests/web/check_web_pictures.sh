#!/bin/sh
# check_web_pictures.sh ASSETGEN FOLDER: `assetgen --check FOLDER --lossy` on
# the browser's asset set; exit 77 (a skip) when the browser build is missing.
if [ ! -f "$2/GameConfiguration.plist" ]; then
  echo "SKIP: $2 is missing (scripts/build --web makes it)"
  exit 77
fi
exec "$1" --jobs 2 --check "$2" --lossy
