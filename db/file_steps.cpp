// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/file_steps.h"

// Maps each FileStep to a string literal, so the caller gets a pointer that stays valid for the
// whole run and must not free it.
const char* FileStepName(FileStep step) {
    switch (step) {
    case FileStep::CREATE:
        return "create";
    case FileStep::WRITE:
        return "write";
    case FileStep::SYNC:
        return "sync";
    case FileStep::CLOSE:
        return "close";
    case FileStep::READ_BACK:
        return "read-back";
    case FileStep::RENAME:
        return "rename";
    case FileStep::SYNC_FOLDER:
        return "sync-folder";
    case FileStep::MAKE_FOLDER:
        return "make-folder";
    case FileStep::REMOVE:
        return "remove";
    }
    // Reached only by a value outside the enumerators.
    return "step";
}
