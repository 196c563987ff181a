#include "engine/ui/Button.h"

namespace tv {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke(*this);
}

}  // namespace tv
