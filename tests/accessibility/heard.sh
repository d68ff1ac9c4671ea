# Sourced by the screen-reader checks.
# all_heard EXPECTED HEARD: every line of EXPECTED, an extended regular
# expression, matches a line of HEARD; says which do not.
all_heard() {
    local line missing=0
    while IFS= read -r line; do
        [ -z "$line" ] && continue
        if ! grep -qE -- "$line" "$2"; then
            echo "not heard: $line"
            missing=1
        fi
    done <"$1"
    return $missing
}
