# What bench/startup.sh and bench/startup-wine.sh share: the large folder, the large language
# file, and the table of medians and ratios. Sourced, not run.

# start_display WORK: an Xvfb of its own (pid in $xvfb, for the caller's cleanup) on the first
# free display, which DISPLAY then names. -noreset: the server stays as it is between the
# rounds' programs instead of starting afresh, and refusing them, whenever the last one leaves.
start_display() {
    exec 3>"$1/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$1/display")"
}

# fill_large_folder FOLDER SAMPLES_DIR: 32,767 images, the first a sample (it is previewed at
# start-up), the others empty files.
fill_large_folder() {
    local folder=$1 samples=("$2"/SPLASH*.DAT)
    cp "${samples[0]}" "$folder/SPLASH00000.DAT"
    local i name
    for ((i = 1; i < 32767; i++)); do
        printf -v name '%s/SPLASH%05d.DAT' "$folder" "$i"
        : >"$name"
    done
}

# make_large_language SPLASH_LANG PLAIN_TEXT LANGUAGE_FILE: the example translation and, after
# it, as many more entries as make 32,767 in all, each from a text line and a tooltip line.
make_large_language() {
    local tool=$1 plain=$2 out=$3
    local example=translations/example-fr.txt
    local have
    have=$(awk -F, 'NF >= 3 {
            s = tolower($1); i = tolower($2); sub(/\.tooltip.*/, "", i)
            gsub(/^ +| +$/, "", s); gsub(/^ +| +$/, "", i); seen[s "," i] = 1
        } END { print length(seen) }' "$example")
    {
        cat "$example"
        local i
        for ((i = have; i < 32767; i++)); do
            printf 'frmSelect, cmdButton%d,&Texte du bouton num\xc3\xa9ro %d\\rdeuxi\xc3\xa8me ligne\n' "$i" "$i"
            printf 'frmSelect, cmdButton%d.ToolTipText,Une info-bulle, avec des virgules\n' "$i"
        done
    } >"$plain"
    "$tool" make "$plain" "$out" >/dev/null
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# print_ratios WORK KIND...: each kind's median of WORK/KIND.times and every run, then small*
# and large* against bare, with their goals.
print_ratios() {
    local work=$1
    shift
    local -A medians
    local kind
    echo
    printf '%-12s %10s   %s\n' kind "median ms" "all runs (ms)"
    for kind in "$@"; do
        medians[$kind]=$(median "$work/$kind.times")
        printf '%-12s %10s   %s\n' "$kind" "${medians[$kind]}" "$(tr '\n' ' ' <"$work/$kind.times")"
    done
    echo
    for kind in "$@"; do
        local goal=""
        case "$kind" in
            small*) goal=1.1 ;;
            large*) goal=2.0 ;;
        esac
        [ -n "$goal" ] || continue
        awk -v a="${medians[$kind]}" -v b="${medians[bare]}" -v goal="$goal" -v name="$kind" \
            'BEGIN { r = a / b; printf "ratio %s / bare: %.2fx (goal <= %.1fx): %s\n", name, r, goal, (r <= goal) ? "met" : "NOT met" }'
    done
}
