#pragma once
// The callables tweens hold (getters, setters, callbacks): captures of a few handles stay off the heap, so
// starting a tween in a steady frame allocates nothing.
#include "engine/core/inline_function.h"

namespace zk::tween {

template <class Signature>
using Function = InlineFunction<Signature, 48>;

}  // namespace zk::tween
