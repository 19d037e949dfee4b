#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Idempotent: one dpkg-query finds what is missing; nothing missing is a quick no-op.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config
  # a linker that links the test programs in a fraction of the default one's time
  mold
  # Qt 6.4
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libxkbcommon-dev
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-mysql libqt6sql6-odbc libqt6sql6-ibase
  # servers, geodata, archives, spreadsheets, math, JSON
  libmicrohttpd-dev libgdal-dev libproj-dev proj-data libgeos-dev libminizip-dev
  # the web layers' own HTTP client, which checks every hop and pins its connections
  libcurl4-openssl-dev
  # libcrypto's PBKDF2 for the stored web passwords
  libssl-dev
  # the projection and GDAL command-line tools: figures and read-backs the GIS tests compare with
  proj-bin gdal-bin
  libxlsxwriter-dev libeigen3-dev libboost-dev nlohmann-json3-dev zlib1g-dev
  libjpeg-dev libpng-dev
  # stored metafiles played as SVG; TIFF and other pictures of documents
  libemf2svg-dev libuemf-dev qt6-image-formats-plugins
  # producer, author and encryption of PDF documents after Qt's writer
  libqpdf-dev
  # bar codes drawn from their vector form
  libzint-dev
  # XSLT 1.0 of layer description texts and XML exports; the command-line processor and
  # xmllint check the exports in tests
  libxslt1-dev xsltproc libxml2-utils
  # tests and benchmarks; clang with libFuzzer (libclang-rt-14-dev) for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # a headless browser checks the web root's Swagger UI; wrk loads the HTTP server
  chromium wrk
  # a bare map renderer with label collision checks: the floor of the site-plan benchmark
  mapserver-bin
  # fonts and PDF tools for drawing tests
  fontconfig fonts-dejavu-core fonts-liberation2 poppler-utils
  # font names of older files mapped to installed fonts
  libfontconfig-dev
  # database servers that the tests start themselves; FreeTDS ODBC for SQL Server
  postgresql mariadb-server firebird3.0-server firebird3.0-utils tdsodbc
  # Access files (the sign tables beside Ungenerate line files) through ODBC
  odbc-mdbtools
  # the client libraries behind the Qt drivers: declared column types of the embedded
  # database, and the bare floors of the gateway benchmark
  libsqlite3-dev libpq-dev
  # the Longley data set the regression test checks against certified values
  python3-statsmodels
  # an independent reader of the workbooks the spreadsheet adapter writes
  python3-openpyxl
  # the AGS rule table's generator and the tests' independent AGS reader (standard library only)
  python3
)

# Packages dpkg has never seen print nothing, so compare against the installed set.
installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${PACKAGES[@]}" 2>/dev/null \
  | awk '$1 == "installed" { print $2 }' || true)
missing=()
for p in "${PACKAGES[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
# The web root's Swagger UI and the tests' OpenAPI validator come from the npm registry: any
# npm will do.
command -v npm >/dev/null 2>&1 || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# Package scripts must not start the database servers on a build machine.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod +x /usr/sbin/policy-rc.d
  trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
fi
echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
