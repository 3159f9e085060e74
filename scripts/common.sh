# Shared by the scripts in this folder. Moves to the top of the repository.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Installs whatever scripts/packages.txt lists and the machine lacks.
install_packages() {
  local packages missing=() package sudo=()
  mapfile -t packages <scripts/packages.txt
  if ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system. The build needs its equivalents of these packages:" >&2
    printf '  %s\n' "${packages[@]}" >&2
    return
  fi

  local installed
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
  for package in "${packages[@]}"; do
    grep -qxF -- "$package" <<<"$installed" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: CMAKE_BUILD_PARALLEL_LEVEL limits the number of jobs.
build() {
  local preset=$1
  shift
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build --preset "$preset" --target "${@:-all}"
}
