/*
 * Registers the compiled-in brivelo resources with Qt when called.
 */
#include "resources/Resources.h"

#include <QtGlobal>

void initBriveloResources()
{
    Q_INIT_RESOURCE(brivelo);
}
