#!/usr/bin/env bash
# usage: install_keeps_shop_data.sh <cmake> <source folder> <build folder> <generator>
#
# Installs the built program into a program folder of its own, as scripts/run
# does, lets the shop change its password and keep rentals and an archive there,
# then installs again, and installs from a build folder configured afresh that is
# removed afterwards: every data file must come through each step unchanged.
set -euo pipefail
cmake=$1
source_dir=$2
build=$3
generator=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/Bagnolux
shipped=$source_dir/app/unins000.dll

fail() { echo "FAIL: $*" >&2; exit 1; }
install_from() { "$cmake" --install "$1" --prefix "$home" >/dev/null; }

# A fresh program folder gets the program, its manual and the shipped store.
install_from "$build"
[ -x "$home/Bagnolux" ] || fail "the program was not installed"
[ -s "$home/Guida.pdf" ] || fail "the manual was not installed"
cmp -s "$shipped" "$home/unins000.dll" || fail "a fresh folder did not get the shipped store"

# The shop's own data.
printf '[Accesso]\nValore=$argon2id$la-password-della-cassa\n' >"$home/unins000.dll"
printf '\xEF\xBB\xBF[Noleggio Ombrellone 7]\nCliente=Rossi\nStato=OCCUPATO\n\n' >"$home/Bagnolux.ini"
head -c 880 /dev/urandom >"$home/2026.nol"
mkdir "$work/shop"
cp -p "$home/unins000.dll" "$home/Bagnolux.ini" "$home/2026.nol" "$work/shop/"
data_unchanged() {
  for f in unins000.dll Bagnolux.ini 2026.nol; do
    cmp -s "$work/shop/$f" "$home/$f" || fail "$f changed $1"
  done
}

# Each start of scripts/run builds and installs again.
install_from "$build"
data_unchanged "by a second install"
[ -x "$home/Bagnolux" ] || fail "the program is gone after a second install"

# A build folder configured afresh, its program put in place as its build would,
# installed from and removed.
fresh=$work/build-release
BAGNOLUX_HOME="$home" "$cmake" -S "$source_dir" -B "$fresh" -G "$generator" -DCMAKE_BUILD_TYPE=Release >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$fresh/CMakeCache.txt")
[ "$prefix" = "$home" ] || fail "BAGNOLUX_HOME did not name the program folder (got '$prefix')"
[ ! -e "$fresh/program/unins000.dll" ] || fail "configuring put a password store into the build folder"
data_unchanged "by configuring a build folder"
mkdir -p "$fresh/program"
cp "$build/program/Bagnolux" "$build/program/Guida.pdf" "$fresh/program/"
"$cmake" --install "$fresh" >/dev/null
data_unchanged "by an install from a fresh build folder"
rm -rf "$fresh"
data_unchanged "by removing the build folder"
[ -x "$home/Bagnolux" ] && [ -s "$home/Guida.pdf" ] || fail "the program did not survive removing the build folder"
echo "program folder kept the shop's data through every step"
