// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The favourites list and the group combo above it: the current group's
// entries, adding the selected channels ("==>"), removing, renaming,
// moving, and their clicks and keys.
//
// Rows of the favourites list stand for the group's entries in the order
// FillFavList lists them. The entries are found through that listing, not
// by counting from the group's first entry, so that a group whose file has
// free entries between used ones is still changed only where the user sees.

#include "views/list_base.h"

#include <vector>

class CFavList : public CListBase {
public:
    CFavList(const ChannelDb& db, MainState& state, plat::ListView& list,
             plat::ComboBox& groupCombo, ListHost& host)
        : CListBase(db, state, list, host), m_groupCombo(groupCombo) {}

    void FillFavList(int group);
    // The favourite entries group g's list shows, in row order (what
    // FillFavList lists).
    std::vector<int> FavListingSlots(int group) const;
    // Puts a sorted favourites list back in stored order, keeping the
    // selection and the clicked row on the same entries.
    void BringFavRowsInStep();

    // "==>": the selected channels join the current group.
    void AddSelectedToFavourites();
    // Delete and "Fav Delete": the selected favourites leave the group.
    void RemoveFavourites();
    // Typing in the group combo renames the current group.
    void RenameFavGroup();
    void MoveFavsDown();
    void MoveFavsUp();

    long OnClick(const plat::Notification& n);
    long OnKeyDown(const plat::Notification& n);
    long OnColumnClick(const plat::Notification& n);
    long OnGroupSelChange(const plat::Notification& n);
    long OnGroupEditUpdate(const plat::Notification& n);
    // A row whose SID reads 2 is light.
    plat::CellColors DrawColors(int row, int col) const;

    // Characters the group combo's edit field takes; 0 until its first edit.
    int m_favNameLimit = 0;

private:
    plat::ComboBox& m_groupCombo;
};
