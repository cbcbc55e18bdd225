#pragma once
// A queued piece of work: queued deliveries of small payloads never touch the heap.
#include "engine/core/inline_function.h"

namespace zk {

using InlineTask = InlineFunction<void(), 64>;

}  // namespace zk
