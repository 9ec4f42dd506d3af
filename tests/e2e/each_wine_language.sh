#!/bin/sh
# Runs the case of the window's language of the end-to-end suite under Wine once for each locale
# given, as a user of that language starts it: Wine takes the user's language from LANG, and only
# from the process that starts it. Stops at the first locale whose run fails.
# Usage: each_wine_language.sh LOCALE_FOLDER EMULATOR SUITE LOCALE...
set -eu
locales=$1
emulator=$2
suite=$3
shift 3
for locale in "$@"; do
  echo "== $locale"
  LANG=$locale.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE= LOCPATH=$locales VELMORA_TEST_LOCALE=$locale \
    "$emulator" "$suite" --gtest_also_run_disabled_tests \
    --gtest_filter=EndToEndWindows.DISABLED_AutoShowsTheWindowInTheLanguageOfWinesLang
done
