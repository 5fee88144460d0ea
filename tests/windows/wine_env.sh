# Wine for the Windows build's tests: a Wine prefix of the test's own, copied
# from a template made once per build (wineboot takes seconds, a copy with
# the Windows folder hard-linked a fraction of one), and the folders of the
# cross-built DLLs on Windows' search path. Source it, then call
# wine_prefix_start; wine_prefix_stop ends the prefix's wineserver and
# removes the prefix.
#
# Environment: PAUZIO_WINE_TEMPLATE (the template prefix's folder),
# PAUZIO_WINE_DLL_DIRS (folders of DLLs, separated by colons),
# PAUZIO_WINE_LOCALES (a folder for locales this machine lacks).

export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# No .NET or HTML engine: Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="

wine_log() { echo "[wine] $*" >&2; }

# Makes the template once; tests that start together wait for the first.
wine_template() {
    local template=$PAUZIO_WINE_TEMPLATE
    [[ -f $template/ready ]] && return 0
    mkdir -p "$(dirname "$template")"
    (
        flock 9
        [[ -f $template/ready ]] && exit 0
        rm -rf "$template"
        WINEPREFIX=$template DISPLAY= wineboot -i >/dev/null 2>&1 || exit 1
        WINEPREFIX=$template wineserver -w
        touch "$template/ready"
    ) 9>"$template.lock" || {
        wine_log "wineboot could not make a prefix in $template"
        return 1
    }
}

# Wine takes the user's languages and formats from the Unix locale of
# LC_MESSAGES (LC_ALL first), and only if this machine has that locale:
# one it lacks (a fresh Debian has C.UTF-8 alone) is compiled once from
# glibc's sources into PAUZIO_WINE_LOCALES, which LOCPATH adds to the
# machine's own.
wine_unix_locale() {
    local name=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}} folder=${PAUZIO_WINE_LOCALES:-}
    [[ $name == *.UTF-8 && -n $folder ]] || return 0
    local base=${name%.UTF-8}
    [[ $base == C || $base == POSIX ]] && return 0
    locale -a 2>/dev/null | grep -qix "$base.utf-\?8" && return 0
    if [[ ! -f $folder/$name/LC_MESSAGES/SYS_LC_MESSAGES ]]; then
        mkdir -p "$folder"
        (
            flock 9
            [[ -f $folder/$name/LC_MESSAGES/SYS_LC_MESSAGES ]] && exit 0
            localedef -i "$base" -f UTF-8 "$folder/$name" >/dev/null 2>&1
            [[ -f $folder/$name/LC_MESSAGES/SYS_LC_MESSAGES ]]
        ) 9>"$folder/.lock" || {
            wine_log "cannot make the locale $name (localedef, Debian's locales package); Wine reads English"
            return 0
        }
    fi
    export LOCPATH=$folder
}

# Wine keeps the Unix QT_ variables from its programs (they are meant for
# the machine's own Qt) and passes on each one named with WINE in front:
# the tests' own (the offscreen platform, the Windows plugins' folder) are
# passed on so.
wine_qt_variables() {
    local name
    while IFS= read -r name; do
        export "WINE$name=${!name}"
    done < <(compgen -e | grep '^QT_')
}

wine_prefix_start() {
    wine_template || return 1
    wine_unix_locale
    wine_qt_variables
    WINE_PREFIX_DIR=$(mktemp -d "${TMPDIR:-/tmp}/pauzio-wine.XXXXXX")
    # The Windows folder is only read; the registry files and the users'
    # folders are written, so they are copied.
    cp -a --link "$PAUZIO_WINE_TEMPLATE/." "$WINE_PREFIX_DIR/" 2>/dev/null ||
        cp -a "$PAUZIO_WINE_TEMPLATE/." "$WINE_PREFIX_DIR/"
    local file
    for file in "$WINE_PREFIX_DIR"/*.reg; do cp --remove-destination "$PAUZIO_WINE_TEMPLATE/$(basename "$file")" "$file"; done
    rm -rf "$WINE_PREFIX_DIR/drive_c/users" && cp -a "$PAUZIO_WINE_TEMPLATE/drive_c/users" "$WINE_PREFIX_DIR/drive_c/users"
    rm -f "$WINE_PREFIX_DIR/ready"
    export WINEPREFIX=$WINE_PREFIX_DIR
    local dir path=""
    IFS=: read -ra dirs <<<"${PAUZIO_WINE_DLL_DIRS:-}"
    for dir in "${dirs[@]}"; do path+="${path:+;}Z:${dir//\//\\}"; done
    export WINEPATH=$path
}

wine_prefix_stop() {
    [[ -n ${WINE_PREFIX_DIR:-} ]] || return 0
    WINEPREFIX=$WINE_PREFIX_DIR wineserver -k 2>/dev/null || true
    WINEPREFIX=$WINE_PREFIX_DIR timeout 10 wineserver -w 2>/dev/null || true
    rm -rf "$WINE_PREFIX_DIR"
    WINE_PREFIX_DIR=""
}

# A path of this machine as the Windows program sees it (drive Z:).
wine_path() { printf 'Z:%s' "${1//\//\\}"; }
