# Shared by ./run, ./test and ./bench. Progress goes to standard error, so that standard output is the program's own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_packages() {
    local wanted installed missing=() choices=() as_root=() line name
    wanted=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$root/packages.txt" | sort)
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: install the equivalents of packages.txt yourself." >&2
        return
    fi
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    # A line "a | b" wants the first of them that Debian offers, unless one is already there.
    while read -r line; do
        if [[ $line == *"|"* ]]; then
            for name in ${line//|/ }; do grep -qx "$name" <<<"$installed" && continue 2; done
            choices+=("$line")
        elif ! grep -qx "$line" <<<"$installed"; then
            missing+=("$line")
        fi
    done <<<"$wanted"
    ((${#missing[@]} + ${#choices[@]})) || return 0

    if ((EUID != 0)); then
        echo "This needs root, so it goes through sudo." >&2
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq >&2
    local offered
    for line in "${choices[@]}"; do
        for name in ${line//|/ }; do
            # Read whole: a reader that stopped early would fail the pipe.
            offered=$(apt-cache policy "$name" 2>/dev/null | sed -n 's/^ *Candidate: //p')
            if [[ -n $offered && $offered != "(none)" ]]; then
                missing+=("$name")
                break
            fi
        done
    done
    echo "Installing missing packages: ${missing[*]}" >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f $root/build/$preset/build.ninja ]] || (cd "$root" && cmake --preset "$preset" --log-level=WARNING >&2)
    ninja -C "$root/build/$preset" "$@" >&2
}

# build_atlas [PRESET]: the programs prefer the atlas pack. Status 3 means that there is no data, and then the pack goes too.
build_atlas() {
    local preset=${1:-release} status=0
    local atlas=$root/build/$preset/share/osmira/packs/atlas
    "$root/build/$preset/bin/osmira-content" build atlas --data "$root/../shared/anatomy" --out "$atlas" >&2 || status=$?
    case $status in
        0) ;;
        3) rm -rf "$atlas" ;;
        *) echo "The atlas could not be built, so Osmira keeps the pack that it had." >&2 ;;
    esac
}
