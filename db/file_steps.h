// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps by which a file is replaced on disk (each write, flush, rename),
// and an observer that sees each one before it runs: what lets a test stop
// a save, or make it fail as a full disk would, at every single step.

#include <string>

enum class FileStep {
    CREATE,      // the temporary file is made
    WRITE,       // one piece of the content is written
    SYNC,        // the temporary file is flushed to the disk
    CLOSE,       // the temporary file is closed (a late write error shows here)
    READ_BACK,   // the temporary file is read back and judged
    RENAME,      // the temporary file takes the place of the file
    SYNC_FOLDER, // the folder holding the rename is flushed
    MAKE_FOLDER, // a folder of the version history is made
    REMOVE,      // an old version of the history is removed
};

// The step's name in lower case ("write", "sync-folder").
const char* FileStepName(FileStep step);

class FileStepObserver {
public:
    virtual ~FileStepObserver() = default;
    // Called before step runs on path. 0 lets the step run; an errno makes
    // the step fail with it instead, as if the system had said so.
    virtual int BeforeStep(FileStep step, const std::string& path) = 0;
};
