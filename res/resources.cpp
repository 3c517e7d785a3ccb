#include "res/resources.h"

#include <QtGlobal>
#include <mutex>

// Q_INIT_RESOURCE names a function at global scope, so it cannot be used inside a namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(resources);
}

void torvexInitResources()
{
    static std::once_flag once;
    std::call_once(once, registerResources);
}
