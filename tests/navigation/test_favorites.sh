#!/usr/bin/env bash
# V adds the current game to lists\favorite.xml each time it is pressed,
# and entering the favourites category shows what was added. A favourites
# file that cannot be read is reported and left as it is.
source "$(dirname "$0")/navsupport.sh" "$1"

nav_setup
nav_start
e2e_key Down
e2e_key v
e2e_key v
favourites="$E2E_START/lists/favorite.xml"
[ "$(grep -c '<m_gamename>a02</m_gamename>' "$favourites")" -eq 2 ] ||
  e2e_fail "a02 is not listed twice in favorite.xml"
grep -q '<m_gamename>kept</m_gamename>' "$favourites" || e2e_fail "the earlier favourite was lost"
e2e_shot arcade

# Kept, a02, a02: the category starts at kept, one down is a02.
e2e_key Right
e2e_shot kept
nav_differ arcade kept
e2e_key Down
e2e_shot added
nav_differ kept added
e2e_key Down
e2e_shot back
nav_same added back
e2e_key Down
e2e_shot back
nav_same kept back
e2e_key Down
nav_exit_with Escape
nav_expect_game FAVORITE a02

# --- a favourites file that does not parse ---
nav_setup
printf '<GameList>\r\n<Catagory_Name>Mine</Catagory_Name>\r\n<Entry><m_gamename>mine' >"$E2E_START/lists/favorite.xml"
cp "$E2E_START/lists/favorite.xml" "$E2E_DIR/broken.xml"
nav_start
e2e_key v
# Read as a category at start, it failed with its reason; unchanged since, it
# is not read again, and the line says so.
e2e_wait_log "Unable to load game list lists\\favorite.xml: not well formed: the end of the text inside the element \"m_gamename\"" 5
e2e_wait_log "Could not read lists\\favorite.xml ($E2E_START/lists/favorite.xml), the game was not added to the favourites: cannot be read: it failed before and has not changed since" 5
cmp -s "$E2E_DIR/broken.xml" "$E2E_START/lists/favorite.xml" || e2e_fail "the unreadable favourites file was changed"
nav_exit_with Escape
cmp -s "$E2E_DIR/broken.xml" "$E2E_START/lists/favorite.xml" || e2e_fail "the unreadable favourites file was changed at exit"
echo "navigation favourites: ok"
