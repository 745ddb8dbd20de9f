#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the programs need, and generates the
# comma-decimal locales the number tests run under.
# Idempotent: apt-get runs only when a package is missing, locale-gen only when a locale is.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl1-mesa-dev
  libboost1.81-all-dev libssl-dev zlib1g-dev libminizip-dev libpcre2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils xdg-utils jq shared-mime-info
  openssl unzip desktop-file-utils
  locales
  xvfb xdotool
)

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales whose decimal separator is a comma: the tests check that numbers never follow the user's locale.
locales=(de_DE.UTF-8 fr_FR.UTF-8)
installed=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
absent=()
for l in "${locales[@]}"; do
  name=$(tr '[:upper:]' '[:lower:]' <<<"$l" | sed 's/utf-8/utf8/')
  grep -qx "$name" <<<"$installed" || absent+=("$l")
done

if ((${#absent[@]} == 0)); then
  echo "setup: all locales present"
  exit 0
fi

echo "setup: generating ${absent[*]}"
for l in "${absent[@]}"; do
  # Listed in /etc/locale.gen so that a later locale-gen (an upgrade of the locales package) keeps it.
  if grep -Eq "^#? *${l//./\\.} UTF-8" /etc/locale.gen; then
    "${sudo_cmd[@]}" sed -i -E "s/^# *(${l//./\\.} UTF-8)/\\1/" /etc/locale.gen
  else
    echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
done
"${sudo_cmd[@]}" locale-gen
