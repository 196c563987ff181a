#pragma once
// Clips the drawing and the touches of the widgets below it to its own rect (the screen box
// around its corners): text running past an input field, a list scrolled out of its frame.
#include "engine/core/Component.h"

namespace tv {

class RectMask2D : public Component {};

}  // namespace tv
