#!/usr/bin/env bash
# Installs the npm package that validates an OpenAPI 3 description (swagger-parser, with
# its peer openapi-types) into a folder of the build tree; a test runs it on the web
# root's openapi.json.
# Usage: vendor-openapi-validator.sh <npm folder>
set -euo pipefail
target="$1"
version="12.1.0"
pkg="$target/node_modules/@apidevtools/swagger-parser"
if ! grep -qs "\"version\": \"$version\"" "$pkg/package.json"; then
  mkdir -p "$target"
  npm install --prefix "$target" --no-audit --no-fund --no-save --silent \
    "@apidevtools/swagger-parser@$version" "openapi-types@12.1.3"
fi
