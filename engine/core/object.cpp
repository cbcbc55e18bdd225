/*
 * Ties each object's construction and destruction to the life block its handles read.
 */
#include "engine/core/object.h"

namespace zk {
namespace {
uint64_t gNextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(gNextInstanceId++) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace zk
