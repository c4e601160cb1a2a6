/*
 * Runs the stored unhooks, detaching this binder from its signals.
 */
#include "engine/inject/CommandBinder.h"

namespace engine {

CommandBinder::~CommandBinder() {
    for (auto& u : _unhooks) u();
}

}  // namespace engine
