// A subsystem reaching the shell, written with angle brackets: named too.
#include "inventory/itemartikel.h"
#include "core/datamodule.h"
#include <app/main.h>
