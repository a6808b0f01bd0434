#pragma once
// Shared text, code and grid helpers.
#include <QString>

// Copies a file; the target is written beside itself first and renamed into place, so a
// failed copy never leaves a short target. Returns false when the copy failed.
bool FileCopy(const QString &source, const QString &target, bool overwrite = true);
