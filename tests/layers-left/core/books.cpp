// Includes to the right pass.
#include "core/datamodule.h"
#include "platform/report.h"
