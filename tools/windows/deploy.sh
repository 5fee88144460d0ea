#!/usr/bin/env bash
# Gathers a folder that runs on Windows, as a Windows deployment tool would:
# the executable, the Qt plugins it loads by name, and every DLL that these
# import, found in the cross-built Qt or beside the compiler, read from their
# import tables (DLLs of Windows itself are not shipped). Everything is
# stripped of its debugging symbols.
# Usage: deploy.sh EXE QT_PREFIX OUT_DIR
set -euo pipefail

exe=$1 qt=$2 out=$3
triple=x86_64-w64-mingw32
objdump=$triple-objdump strip=$triple-strip
# The posix thread model's runtime: libstdc++, libgcc_s, libwinpthread.
search=("$qt/bin" "$(dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)")" "/usr/$triple/lib")
# The plugins Qt loads at run time: the window system and the native style.
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)

rm -rf "$out"
mkdir -p "$out"
cp "$exe" "$out/"
queue=("$out/$(basename "$exe")")
for plugin in "${plugins[@]}"; do
    [[ -f $qt/plugins/$plugin ]] || {
        echo "deploy: $qt/plugins/$plugin is missing" >&2
        exit 1
    }
    mkdir -p "$out/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin" "$out/$plugin"
    queue+=("$out/$plugin")
done

declare -A shipped=()
while ((${#queue[@]} > 0)); do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        key=${dll,,}
        [[ -n ${shipped[$key]:-} ]] && continue
        for dir in "${search[@]}"; do
            if [[ -f $dir/$dll ]]; then
                cp "$dir/$dll" "$out/$dll"
                shipped[$key]=1
                queue+=("$out/$dll")
                break
            fi
        done
    done < <("$objdump" -p "$file" | awk '/DLL Name:/ {print $3}')
done

find "$out" -name '*.exe' -o -name '*.dll' | while read -r file; do "$strip" --strip-unneeded "$file"; done
echo "deploy: $out ($(du -sh "$out" | cut -f1), $(find "$out" -name '*.dll' | wc -l) DLLs)"
