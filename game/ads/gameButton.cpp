/*
 * Passes a button's scene-set address to the shared browser opener.
 */
#include "game/ads/gameButton.h"

#include "game/menu/OpenBrowser.h"

void gameButton::OpenURL() { OpenBrowser::Open(URL); }
