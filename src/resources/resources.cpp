#include "resources/resources.h"

// Made by rcc from resources/resources.qrc.
int qInitResources_resources();

namespace tarnivo {

bool registerResources() {
    static const bool registered = qInitResources_resources() != 0;
    return registered;
}

} // namespace tarnivo
