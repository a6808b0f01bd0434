#pragma once
// A platform file that leans on the program: the layer check must name it.
#include <QString>
#include "platform/dialogs.h"
#include "core/datamodule.h"
