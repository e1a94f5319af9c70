#!/bin/sh
# The manual page renders without a single groff warning. Skipped (77) where
# groff is not installed.
set -u
page=$1
command -v groff >/dev/null 2>&1 || { echo "groff is not installed: skipping the manual page check"; exit 77; }
[ -f "$page" ] || { echo "missing manual page $page"; exit 1; }
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$warnings" ]; then
    echo "groff reports on $page (status $status):"
    echo "$warnings"
    exit 1
fi
# The page must at least carry its name line and the files it documents.
for text in "varkanthorium \\\\- " vkDatabase.sqlite vkSave.sqlite VK_Log.txt XDG_DATA_HOME; do
    grep -q -- "$text" "$page" || { echo "the manual page does not mention: $text"; exit 1; }
done
echo "manual page: ok"
