// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each of the four lists is given: the database to read (its tables
// change only through the window's edit session), the window's shared
// state, its own control (bound by the window's data exchange) and the
// window that holds it.

#include "editing/edit_session.h"
#include "views/list_host.h"
#include "views/main_state.h"

#include "platform/controls.h"

#include <cstddef>

class ChannelDb;

// A row, slot or record number as an index into the database's tables.
inline std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}

class CListBase {
public:
    CListBase(const ChannelDb& db, MainState& state, plat::ListView& list, ListHost& host)
        : m_db(db), m_state(state), m_list(list), m_host(host) {}
    CListBase(const CListBase&) = delete;
    CListBase& operator=(const CListBase&) = delete;

    plat::ListView& Control() { return m_list; }

protected:
    ~CListBase() = default;

    const ChannelDb& m_db;
    MainState& m_state;
    plat::ListView& m_list;
    ListHost& m_host;
};
