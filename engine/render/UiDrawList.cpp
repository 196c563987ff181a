/*
 * Gives every caller the same draw list, created on first use.
 */
#include "engine/render/UiDrawList.h"

namespace tv {

UiDrawList& UiDrawList::Frame() {
    static UiDrawList list;
    return list;
}

}  // namespace tv
