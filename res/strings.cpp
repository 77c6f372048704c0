// SPDX-License-Identifier: GPL-3.0-or-later
// The string table.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

// Builds a new string on each call, so the caller owns the text and nothing is cached.
std::string LoadString(int id) {
    switch (id) {
    case IDS_ABOUTBOX:
        return "Lumetra 정보(&A)...";
    case IDS_SOCKETS_INIT_FAILED:
        return "Windows 소켓 초기화에 실패하였습니다.";
    default:
        return {};
    }
}

} // namespace res
