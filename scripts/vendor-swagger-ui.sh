#!/usr/bin/env bash
# Copies the Swagger UI assets of the npm package swagger-ui-dist into the "swagger"
# folder of a web root, beside the service's own swagger.html and openapi.json.
# Usage: vendor-swagger-ui.sh <web-root> [<npm cache folder>]
set -euo pipefail
target="$1"
cache="${2:-$target/../.swagger-ui}"
version="5.36.0"
pkg="$cache/node_modules/swagger-ui-dist"
if ! grep -qs "\"version\": \"$version\"" "$pkg/package.json"; then
  mkdir -p "$cache"
  npm install --prefix "$cache" --no-audit --no-fund --no-save --silent "swagger-ui-dist@$version"
fi
mkdir -p "$target/swagger"
for f in swagger-ui.css swagger-ui-bundle.js swagger-ui-standalone-preset.js \
         favicon-16x16.png favicon-32x32.png LICENSE; do
  cp "$pkg/$f" "$target/swagger/$f"
done
