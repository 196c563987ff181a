/*
 * Passes the address set in gamesURL to the browser opener.
 */
#include "game/ads/OyunGosterme.h"

#include "game/menu/OpenBrowser.h"

void OyunGosterme::GamesPanel() { OpenBrowser::Open(gamesURL); }
