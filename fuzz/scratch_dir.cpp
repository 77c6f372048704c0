// SPDX-License-Identifier: GPL-3.0-or-later
// The scratch folder.

#include "fuzz/scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

ScratchDir::ScratchDir() {
    struct stat st {};
    std::string base = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
    // The variable wins over both default places.
    if (const char* tmp = std::getenv("LUMETRA_FUZZ_TMP")) {
        base = tmp;
    }
    std::string pattern = base + "/lumetra-fuzz-XXXXXX";
    // mkdtemp replaces the X's inside pattern itself, so afterwards pattern is the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    m_path = pattern;
}

ScratchDir::~ScratchDir() {
    // rmdir takes only an empty folder, so the contents go first.
    Empty(m_path);
    ::rmdir(m_path.c_str());
}

// A folder that cannot be opened gives the same empty list as one with nothing in it.
std::vector<std::string> ScratchDir::Entries(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

void ScratchDir::Empty(const std::string& path) {
    // Entries has read and closed the folder before the first removal.
    for (const std::string& name : Entries(path)) {
        const std::string full = path + "/" + name;
        struct stat st {};
        // lstat does not follow links, so a link to a folder is unlinked and its target stays
        // untouched.
        if (::lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            Empty(full);
            ::rmdir(full.c_str());
        } else {
            ::unlink(full.c_str());
        }
    }
}
