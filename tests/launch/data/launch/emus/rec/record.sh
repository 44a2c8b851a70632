#!/bin/sh
# Stands in for an emulator: records the directory it runs in and each
# argument it was given, one per line, beside itself.
out="$(dirname "$0")/calls.txt"
{
  echo "cwd=$(pwd -P)"
  for arg in "$@"; do
    printf 'arg=%s\n' "$arg"
  done
  echo "end"
} >>"$out"
