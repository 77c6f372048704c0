// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch folder for one fuzz process, on a memory file system when there
// is one, so that the many small files of a run cost no disk writes.

#include <string>
#include <vector>

class ScratchDir {
public:
    // Makes <base>/lumetra-fuzz-XXXXXX; aborts when it cannot.
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return m_path; }
    // Names of the entries of the folder path, without "." and "..".
    static std::vector<std::string> Entries(const std::string& path);
    // Removes everything inside path, recursively, leaving path itself.
    static void Empty(const std::string& path);

private:
    std::string m_path;
};
